#pragma once

#include <functional>

// The host's full-screen switch, where it has one (the desktop window, the
// browser page): the host installs it once its window exists, and the
// settings panel asks it here. A phone, or a run without a window, has none.
class FullScreenSwitch {
public:
    using Reader = std::function<bool()>;
    using Setter = std::function<void(bool on)>;

    static void install(Reader isOn, Setter set);
    static void uninstall();
    static bool available();
    static bool isOn();  // false without a switch
    static void set(bool on);  // nothing without a switch
};
