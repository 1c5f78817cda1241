/*
 * Gives tests a reset director with a running scene, and a node that counts and logs its own
 * call-backs. SetUp resets the director before it sets the clock, seeds the random numbers and
 * runs the scene, so nodes a test adds are live at once and move on only through step. Probes
 * handed the same vector write to it in turn as "name:event", which shows the order of events
 * across nodes.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

namespace engine::testing {

// A fresh director with a running empty scene; frames are stepped by hand.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        Clock::shared().useSystemTime();
        seedRandom(1);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }

    static Director* director() { return Director::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame();
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;  // outlives the scene's exit in TearDown
};

// A node that records what happens to it.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* log = nullptr, const char* name = "probe") {
        auto* probe = new Probe();
        probe->log_ = log;
        probe->name_ = name;
        probe->autorelease();
        return probe;
    }
    // The count lives outside the probe because the test reads it after the probe is gone; the int
    // behind deaths_ must outlive the node.
    ~Probe() override {
        if (deaths_) ++*deaths_;
    }
    void onEnter() override {
        note("enter");
        Node::onEnter();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void update(float) override {
        ++updates;
        note("update");
        // The hook runs last, so the count and the log entry are already made when it removes the
        // node or unschedules it.
        if (onUpdate) onUpdate(this);
    }
    void tick(float) {
        ++ticks;
        note("tick");
        if (onTick) onTick(this);
    }
    void other(float) {
        ++others;
        note("other");
    }
    void back() {
        ++backs;
        note("back");
        if (onBack) onBack(this);
    }
    void backWithSender(Node* sender) {
        lastSender = sender;
        ++backs;
    }
    void backWithObject(Ref* object) {
        lastObject = object;
        ++backs;
    }
    void note(const std::string& what) {
        if (log_) log_->push_back(name_ + ":" + what);
    }

    int updates = 0, ticks = 0, others = 0, backs = 0;
    int* deaths_ = nullptr;
    Node* lastSender = nullptr;
    Ref* lastObject = nullptr;
    std::function<void(Probe*)> onUpdate, onTick, onBack;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

}  // namespace engine::testing
