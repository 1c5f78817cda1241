#include "frontend/HelpShow.h"

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "hud/BindingsPanel.h"
#include "state/HostKind.h"

namespace {

constexpr int kTouchPriority = -128;  // the menus' own: registered later, it is asked first
constexpr engine::Point kControlsPosition = {720, 24};
constexpr const char* kPictures[] = {"UI/helpShow.jpg", "UI/aboutShow.jpg"};

}  // namespace

HelpShow* HelpShow::create(int kind) { return engine::createAndInit(new HelpShow(), kind); }

bool HelpShow::init(int kind) {
    if (!Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    if (kind != kHelp && kind != kAbout) return true;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if ((picture_ = engine::Sprite::create(kPictures[kind]))) {
        picture_->setPosition(size.width / 2, size.height / 2);
        addChild(picture_);
    }
    // Hosts with keys and controllers list their bindings from the help picture.
    if (kind == kHelp && hostKind() != HostKind::Phone)
        if (engine::Menu* controls = BindingsPanel::createOpenButton(kControlsPosition)) addChild(controls);
    return true;
}

bool HelpShow::touchBegan(engine::Touch*, engine::Event*) { return true; }

void HelpShow::touchEnded(engine::Touch*, engine::Event*) { removeFromParent(); }
