#pragma once

#include "base/Log.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/ScreenObjectBase.h"
#include "engine/TypeName.h"

namespace Marrowgate::Boot {

// Base of every service: at most one live, accepted instance per class T, reached through
// T::Instance().
//
//     class SaveDataManager : public Singleton<SaveDataManager> {
//     protected:
//         void InitializeOnAwake() override { ... }   // once, when this instance is accepted
//         void FinalizeOnDestroy() override { ... }   // once, when the accepted instance goes
//     };
//     if (auto* saves = SaveDataManager::Instance()) { saves->FlushPendingSaves(); }
//
// When an instance awakes while another live one is recorded, the newer one destroys itself (with its
// subtree) and is never initialised: the older one wins. Awake and OnDestroy are fixed here; services
// use the two hooks above. Instance() scans the loaded objects of Runtime::Current() when nothing is
// recorded, and logs the warning "<TypeName> is nothing" when there is none. The type name is
// T::TypeName() when the class provides one, otherwise its class name without namespaces.
template <class T> class Singleton : public Talvorn::Engine::ScreenObjectBase {
public:
    static T* Instance() {
        if (T* live = m_instance.Get()) {
            return live;
        }
        if (auto* runtime = Talvorn::Engine::Runtime::Current()) {
            if (T* found = runtime->template FindObjectOfType<T>()) {
                m_instance = Talvorn::Engine::Ref<T>::From(found);
                return found;
            }
        }
        Talvorn::Base::Log::Warning(Talvorn::Engine::TypeNameOf<T>() + " is nothing");
        return nullptr;
    }

protected:
    virtual void InitializeOnAwake() {}
    virtual void FinalizeOnDestroy() {}

    void Awake() final {
        ScreenObjectBase::Awake();
        T* self = static_cast<T*>(this);
        T* recorded = m_instance.Get();
        if (recorded == nullptr) {
            m_instance = Talvorn::Engine::Ref<T>::From(self);
        } else if (recorded != self) {
            Destroy(this);
            return;
        }
        m_Accepted = true;
        InitializeOnAwake();
    }

    void OnDestroy() final {
        if (m_instance.Id() == Id()) {
            m_instance.Reset();
        }
        if (m_Accepted) {
            m_Accepted = false;
            FinalizeOnDestroy();
        }
        ScreenObjectBase::OnDestroy();
    }

private:
    static inline Talvorn::Engine::Ref<T> m_instance;
    bool m_Accepted = false;
};

} // namespace Marrowgate::Boot
