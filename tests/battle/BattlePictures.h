#pragma once

#include <string>

// Where a battle test finds its pictures: the generated resource pack when the build
// has one, else plain stand-ins of the sizes the battle cuts, written once per run.
const std::string& battlePictureRoot();
