#pragma once

// The detail page of one payday of one office, over the salary screen: the payday as its title, the
// office, then the detail rows and tables, scrolling. Its header has a close button and the CSV export,
// which saves the tables into the documents folder and shows the path.

#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "salary/CalcurateSalaryResult.h"

#include <filesystem>
#include <functional>

namespace Talvorn::Engine {
class ScrollView;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::CalculateSalary {

class CalcurateSalaryContentDetail;

class CalcurateSalaryPage : public Talvorn::Engine::ScreenObjectBase, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr const char* kCloseName = "SalaryPageClose";
    static constexpr const char* kExportName = "SalaryPageExport";
    static constexpr const char* kListName = "SalaryPageList";

    // Fills the page, `height` tall, with the result.
    void Setup(const Data::CalcurateSalaryResult& result, float height);
    void Close();
    // Saves the CSV into `folder` (the documents folder when empty) and shows where, or why not.
    void Export(const std::filesystem::path& folder = {});

    const Data::CalcurateSalaryResult& Result() const { return m_Result; }
    CalcurateSalaryContentDetail* Detail() const { return m_Detail; }
    std::string PaydayTitle() const;
    std::string OfficeName() const;

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

private:
    Data::CalcurateSalaryResult m_Result;
    Talvorn::Engine::TextLabel* m_PaydayTitle = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_OfficeName = nullptr;
    Talvorn::Engine::ScrollView* m_List = nullptr;
    CalcurateSalaryContentDetail* m_Detail = nullptr;
};

} // namespace Marrowgate::CalculateSalary
