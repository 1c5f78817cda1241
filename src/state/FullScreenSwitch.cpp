/*
 * Holds the host's two callbacks in file-wide variables; both must be set before either is called,
 * and setting the state already shown calls only the reader.
 */
#include "state/FullScreenSwitch.h"

namespace {

FullScreenSwitch::Reader reader;
FullScreenSwitch::Setter setter;

}  // namespace

void FullScreenSwitch::install(Reader isOn, Setter set) {
    reader = std::move(isOn);
    setter = std::move(set);
}

void FullScreenSwitch::uninstall() {
    reader = nullptr;
    setter = nullptr;
}

bool FullScreenSwitch::available() { return reader && setter; }

bool FullScreenSwitch::isOn() { return available() && reader(); }

void FullScreenSwitch::set(bool on) {
    if (available() && reader() != on) setter(on);
}
