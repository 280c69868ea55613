#include "ui/Beep.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QMetaObject>

#include <optional>
#include <utility>
#include <vector>

#ifdef UC3842_HAVE_CANBERRA
#include <canberra.h>

#include <cstdint>
#include <map>
#include <mutex>
#endif

namespace uc3842 {

namespace {

using Handlers = std::vector<std::function<void()>>;

struct Replacement {
    std::function<void()> sound;
    bool heard = true;
};

Replacement& Replaced() {
    static Replacement replacement;
    return replacement;
}

void RunAll(const Handlers& handlers) {
    for (const auto& handler : handlers)
        if (handler) handler();
}

#ifdef UC3842_HAVE_CANBERRA

// The sounds on their way, by their id, with what to do should one fail. The finishing callback
// comes from the sound library's own thread, or from within the call that starts the sound.
struct Playing {
    std::mutex mutex;
    std::map<std::uint32_t, Handlers> unheard;
    std::uint32_t lastId = 0;

    std::optional<Handlers> Take(std::uint32_t id) {
        const std::lock_guard lock(mutex);
        const auto it = unheard.find(id);
        if (it == unheard.end()) return std::nullopt;
        Handlers handlers = std::move(it->second);
        unheard.erase(it);
        return handlers;
    }
};

Playing& Sounds() {
    static Playing* const playing = new Playing; // outlives every sound, to the end of the process
    return *playing;
}

// Set once a sound could not even start: a machine with no sound device stays without one, and
// every try would cost time and complaints of the sound system on the standard error.
bool& NoSound() {
    static bool none = false;
    return none;
}

// One context for the process, made at the first refusal and kept to its end: a sound may still
// be finishing while the process exits.

ca_context* Context() {
    if (NoSound()) return nullptr;
    static ca_context* const context = [] {
        ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "UC3842", CA_PROP_APPLICATION_ID,
                                "uc3842", nullptr);
        return c;
    }();
    return context;
}

void Finished(ca_context*, std::uint32_t id, int error, void*) {
    if (error == CA_SUCCESS || error == CA_ERROR_CANCELED || error == CA_ERROR_DESTROYED) {
        Sounds().Take(id);
        return;
    }
    auto handlers = Sounds().Take(id);
    QCoreApplication* app = QCoreApplication::instance();
    if (handlers && !handlers->empty() && app)
        QMetaObject::invokeMethod(
            app, [h = std::move(*handlers)] { RunAll(h); }, Qt::QueuedConnection);
}

// Starts the theme's bell; false when it cannot even start.
bool PlayBell(Handlers unheard) {
    ca_context* context = Context();
    if (!context) return false;
    Playing& sounds = Sounds();
    std::uint32_t id;
    {
        const std::lock_guard lock(sounds.mutex);
        id = ++sounds.lastId;
        sounds.unheard.emplace(id, std::move(unheard));
    }
    ca_proplist* props = nullptr;
    int result = ca_proplist_create(&props);
    if (result == CA_SUCCESS) {
        ca_proplist_sets(props, CA_PROP_EVENT_ID, "bell-window-system");
        ca_proplist_sets(props, CA_PROP_EVENT_DESCRIPTION,
                         std::string(UiText(TextId::CharacterRefusedSound)).c_str());
        ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
        result = ca_context_play_full(context, id, props, &Finished, nullptr);
        ca_proplist_destroy(props);
    }
    if (result == CA_SUCCESS) return true;
    NoSound() = true; // the context is kept, not destroyed: its sounds may still finish
    // Whoever takes the handlers first runs them, so they run once.
    if (auto handlers = sounds.Take(id)) RunAll(*handlers);
    return true;
}

#else

bool PlayBell(Handlers) {
    return false;
}

#endif

// Refusals waiting for the next pass of the event loop, which sounds them once: a text of many
// refused characters gives one sound, not a crowd of them.
struct Waiting {
    bool scheduled = false;
    Handlers unheard;
};

Waiting& Pending() {
    static Waiting waiting;
    return waiting;
}

void SoundPending() {
    Waiting& waiting = Pending();
    waiting.scheduled = false;
    Handlers unheard = std::exchange(waiting.unheard, {});
    if (PlayBell(unheard)) return;
    // No sound of the theme: the window system's bell, which most desktops keep silent.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    RunAll(unheard);
}

} // namespace

void Beep(std::function<void()> unheard) {
    if (const Replacement& replaced = Replaced(); replaced.sound) {
        replaced.sound();
        if (!replaced.heard && unheard) unheard();
        return;
    }
    Waiting& waiting = Pending();
    if (unheard) waiting.unheard.push_back(std::move(unheard));
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        SoundPending();
        return;
    }
    if (!std::exchange(waiting.scheduled, true))
        QMetaObject::invokeMethod(app, &SoundPending, Qt::QueuedConnection);
}

std::function<void()> SetBeepSound(std::function<void()> sound, bool heard) {
    Replacement& replaced = Replaced();
    replaced.heard = heard;
    return std::exchange(replaced.sound, std::move(sound));
}

} // namespace uc3842
