/*
 * Drives a PreLoadable screen frame by frame against a reference table registered for the test,
 * and checks when its parts are built, how often, and what happens to the actions waiting for
 * them. The fixture registers three templates under a path and points the screen at it. StartLoad
 * or WarmingUp then leads to InstantiateTemplates, which builds parts by their index in that
 * table. Nothing happens until the host runs frames, so the tests step the host between a request
 * and its checks. Failures are read from the captured log and from null results.
 */
#include "ui/frame/PreLoadable.h"

#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/TemplateContext.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

// A screen whose parts are a header label and a row, built a frame apart.
class ShiftListScreen : public PreLoadable {
public:
    // Goes up when a build starts, not when it ends, so a second build would be counted even if it
    // never got past its first part.
    int builds = 0;
    Engine::TextLabel* title = nullptr;
    Engine::ScreenObject* row = nullptr;

protected:
    Engine::Step InstantiateTemplates() override {
        ++builds;
        title = InstantiateTemplate<Engine::TextLabel>(0, this);
        // Splits the build over two frames: title is set before this point and row after it. A
        // test that reads row must run enough frames for the step to resume.
        co_await Engine::NextFrame{};
        row = InstantiateTemplate(1, this);
    }
};

// Registration goes by path and outlives the screen, so the destructor takes the table out again
// and the next test can register the same path. Copying is deleted because a copy would unregister
// the path a second time.
struct LoadFixture : Engine::Testing::HostedScreen {
    LoadFixture() {
        auto table = std::make_shared<ReferenceTable>();
        table->Add([](Engine::TemplateContext& context) { context.CreateRoot<Engine::TextLabel>("Title"); });
        table->Add([](Engine::TemplateContext& context) {
            auto& made = context.CreateRoot<Engine::ScreenObject>("Row");
            made.AddChild<Engine::ScreenObject>("Cell");
        });
        // Index 2 throws instead of making a root. ShiftListScreen builds just 0 and 1, so this
        // entry matters when a test asks the table for it directly.
        table->Add([](Engine::TemplateContext&) { throw std::runtime_error("broken template"); });
        ReferenceTable::Register(kTable, table);
        screen = &root.AddChild<ShiftListScreen>("ShiftList");
        screen->SetReferenceTablePath(kTable);
    }
    ~LoadFixture() { ReferenceTable::Unregister(kTable); }
    LoadFixture(const LoadFixture&) = delete;
    LoadFixture& operator=(const LoadFixture&) = delete;

    static constexpr const char* kTable = "Tests/ShiftListParts";
    ShiftListScreen* screen = nullptr;
};

TEST(PreLoadable, BuildsOnceAfterTheFrameAndRunsEveryActionAskedFor) {
    LoadFixture fixture;
    std::vector<std::string> done;
    fixture.screen->StartLoad([&] { done.push_back("first"); });
    EXPECT_EQ(fixture.screen->builds, 0) << "nothing is built before the end of the frame";
    // This second request arrives while the first is pending. It must join the running load: one
    // build, with both actions run in the order they were asked for.
    fixture.screen->StartLoad([&] { done.push_back("while loading"); });
    fixture.host.Frames(3);
    ASSERT_TRUE(fixture.screen->IsLoadDone());
    EXPECT_EQ(fixture.screen->builds, 1);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "while loading"}));
    ASSERT_NE(fixture.screen->title, nullptr);
    EXPECT_EQ(fixture.screen->title->Parent(), fixture.screen);
    ASSERT_NE(fixture.screen->row, nullptr);
    EXPECT_NE(fixture.screen->row->FindChild("Cell"), nullptr);

    fixture.screen->StartLoad([&] { done.push_back("again"); });
    EXPECT_EQ(done.back(), "again") << "a loaded screen runs the action at once";
    // Extra frames give a wrongly started second build time to show up in the build count or as a
    // third or fourth child.
    fixture.host.Frames(2);
    EXPECT_EQ(fixture.screen->builds, 1);
    EXPECT_EQ(fixture.screen->ChildCount(), 2u);
}

TEST(PreLoadable, WarmingUpBuildsAheadWithoutTheRememberedAction) {
    LoadFixture fixture;
    bool ran = false;
    fixture.screen->StartLoad([&] { ran = true; });
    // StartLoad has already remembered an action here, so this shows that warming up takes over
    // the pending load, builds the parts once and leaves that action unrun.
    auto warming = fixture.screen->StartStep(fixture.screen->WarmingUp());
    fixture.host.Frames(3);
    EXPECT_FALSE(warming.IsRunning());
    EXPECT_TRUE(fixture.screen->IsLoadDone());
    EXPECT_FALSE(ran) << "warming up drops the action";
    EXPECT_EQ(fixture.screen->builds, 1);
    auto again = fixture.screen->StartStep(fixture.screen->WarmingUp());
    EXPECT_FALSE(again.IsRunning()) << "already built: ends at once";
    EXPECT_EQ(fixture.screen->builds, 1);
}

TEST(PreLoadable, AMissingTableOrTemplateIsLoggedAndBuildsNothing) {
    Base::ScopedLogCapture log;
    LoadFixture fixture;
    // Replaces the path set by the fixture before any load starts. The load then finds no table,
    // so InstantiateTemplates is never entered and builds stays 0, yet the waiting action still
    // runs.
    fixture.screen->SetReferenceTablePath("Tests/NoSuchTable");
    bool ran = false;
    fixture.screen->StartLoad([&] { ran = true; });
    fixture.host.Frames(3);
    EXPECT_TRUE(ran) << "the load completes";
    EXPECT_EQ(fixture.screen->builds, 0);
    EXPECT_TRUE(log.ContainsPrefix(Base::LogLevel::Error,
                                   "[PreLoadable.Load] Reference table \"Tests/NoSuchTable\""));
    EXPECT_EQ(fixture.screen->InstantiateTemplate(0, fixture.screen), nullptr);

    const auto table = ReferenceTable::Find(LoadFixture::kTable);
    ASSERT_NE(table, nullptr);
    // Empties the capture so that the count at the end covers just the three failed Instantiate
    // calls below: index out of range, a throwing template and a root of the wrong type.
    log.Clear();
    EXPECT_EQ(table->Instantiate(3, fixture.screen), nullptr);
    EXPECT_TRUE(log.Contains(Base::LogLevel::Error,
                             "[ReferenceTable.Instantiate] Index 3 is out of range (3 templates)."));
    EXPECT_EQ(table->Instantiate(2, fixture.screen), nullptr) << "a template that throws";
    EXPECT_EQ(table->Instantiate<Engine::TextLabel>(1, fixture.screen), nullptr) << "no label in a row";
    // The row template does make a root and a cell before the label type is found missing. The
    // frame leaves time for their removal before the children are counted.
    fixture.host.Frames(1);
    EXPECT_EQ(fixture.screen->ChildCount(), 0u) << "what a failed build made is gone";
    EXPECT_EQ(log.Messages(Base::LogLevel::Error).size(), 3u);
}

} // namespace
} // namespace Talvorn::Ui
