#pragma once
// A fresh world with the UI system, an 800 x 600 screen and pointers fed by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

namespace uitest {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::UISystem::Install();
        pointer = std::make_shared<engine::ManualPointerSource>();
        engine::EventSystem::SetPointerSource(pointer);
    }
    void TearDown() override {
        engine::EventSystem::SetPointerSource(nullptr);
        engine::Player::ResetWorld();
    }
    void Frame(int count = 1) { engine::Player::Run(count, 1.0f / 60.0f); }

    // An overlay canvas covering the screen.
    engine::Ref<engine::Canvas> MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        auto object = engine::GameObject::Create(name);
        auto canvas = object->AddComponent<engine::Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    }
    // A child with a RectTransform of the given size at a position relative to the
    // parent's centre.
    engine::Ref<engine::RectTransform> MakeRect(const std::string& name,
                                                const engine::Ref<engine::Transform>& parent,
                                                engine::Vector2 position, engine::Vector2 size) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetParent(parent, false);
        auto rect = engine::RectTransform::Ensure(*object);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    std::shared_ptr<engine::ManualPointerSource> pointer;
    testsupport::LogCapture log;
};

}  // namespace uitest
