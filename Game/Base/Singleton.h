#pragma once

#include <memory>

// The one process-wide instance of T behind T::Get and T::Destroy: made with
// T's default constructor on first use, deleted by Destroy, after which the
// next Get makes a fresh one (tests start from a new instance that way).
// Start-up and shutdown run on the main thread, so creation takes no lock.
template <class T>
class Singleton {
public:
    static T& Get()
    {
        std::unique_ptr<T>& instance = Instance();
        if (!instance)
            instance = std::make_unique<T>();
        return *instance;
    }

    static void Destroy() { Instance().reset(); }
    static bool Exists() { return Instance() != nullptr; }

private:
    static std::unique_ptr<T>& Instance()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
