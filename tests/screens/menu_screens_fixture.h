#pragma once

// A headless engine with input, the UI and the tweens; a preference store of its own; the shop
// data; a fake advertising SDK behind the real advert bridge; and a screen controller on the
// game's shop, settings, tutorial, accessibility and calibration templates with a plain home
// screen under them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/screens/menu_templates.h"
#include "engine/anim/tween_engine.h"
#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/store/resource_store.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_bridge.h"
#include "game/ads/ads_manager.h"
#include "game/core/event_system_helper.h"
#include "game/core/go_helper.h"
#include "game/screens/shop_data.h"
#include "game/ui/ui_controller.h"
#include "tests/ads/ads_fakes.h"
#include "tests/ui/ui_fixture.h"

namespace zorvat::testing {

class MenuScreensTest : public UiFixture {
protected:
    static constexpr const char* kPath = "Menu Test UI/";

    class PlainScreen : public UISystem::UIBase {};

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / ("zorvat-menus-" + std::to_string(getpid())) /
                 (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        engine::KeyValueStore::SetSharedFolder(folder.string());
        ZorvatGameplay::EventSystemHelper::Clear();
        UiFixture::SetUp();
        engine.AddSubsystem(std::make_unique<engine::TweenEngine>());
        RegisterTemplates();
        ZorvatGameplay::ShopData::Instance()->Initialize();
        engine::GameObject* ads = engine::GameObject::Create("[Ads Bridge]");
        auto* manager = ads->AddComponent<ZorvatGameplay::AdsManager>();
        ads->AddComponent<ZorvatGameplay::AdsBridge>()->adsManager = manager;
        ZorvatGameplay::AdsBridge::InitAds();
        sdk->FinishInit();
        sdk->Loaded();
    }
    void TearDown() override {
        if (controllerObject) engine::DestroyImmediate(controllerObject);
        ZorvatGameplay::ShopData::ReleaseInstance();
        ZorvatGameplay::EventSystemHelper::Clear();
        UiFixture::TearDown();
        engine::KeyValueStore::CloseShared();
        std::filesystem::remove_all(folder.parent_path());
    }

    static void RegisterTemplates() {
        static bool done = false;
        if (done) return;
        done = true;
        engine::ResourceStore::RegisterTemplate(std::string(kPath) + "Shop", content::BuildShopTemplate);
        engine::ResourceStore::RegisterTemplate(std::string(kPath) + "Setting",
                                                content::BuildSettingTemplate);
        engine::ResourceStore::RegisterTemplate(std::string(kPath) + "Tutorial",
                                                content::BuildTutorialTemplate);
        engine::ResourceStore::RegisterTemplate(std::string(kPath) + "Accessibility",
                                                content::BuildAccessibilityTemplate);
        engine::ResourceStore::RegisterTemplate(std::string(kPath) + "Calibration",
                                                content::BuildCalibrationTemplate);
        engine::ResourceStore::RegisterTemplate(std::string(kPath) + "Home", [] {
            engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>("Home");
            root->AddComponent<PlainScreen>();
            return root;
        });
    }

    /// A screen controller on the test templates, started on the home screen.
    void StartController() {
        controllerObject = engine::GameObject::Create<engine::RectTransform>("UI Controller", Root());
        controllerObject->SetActive(false);
        ZorvatGameplay::GOHelper::SetStretch(
            static_cast<engine::RectTransform*>(controllerObject->GetTransform()));
        auto* controller = controllerObject->AddComponent<UISystem::UIController>();
        controller->UIPath = kPath;
        controller->StartScreen = UISystem::GameUI::Home;
        controllerObject->SetActive(true);
        Frame();
    }
    /// The screen of that class, opened over the home screen.
    template <class Screen>
    Screen* Open(UISystem::GameUI ui, bool hideCurrent) {
        if (!controllerObject) StartController();
        UISystem::UIController::ShowUI(ui, hideCurrent);
        Seconds(0.5f);
        return dynamic_cast<Screen*>(
            UISystem::UIController::LoadedUI.at(std::string(UISystem::GameUIName(ui))).Get());
    }
    /// Closes and reopens the store and reads the shop data again, as a second launch does; the
    /// screens are made again too.
    void Relaunch() {
        engine::DestroyImmediate(controllerObject);
        controllerObject = nullptr;
        Frame();
        ZorvatGameplay::ShopData::ReleaseInstance();
        engine::KeyValueStore::CloseShared();
        engine::KeyValueStore::SetSharedFolder(folder.string());
        ZorvatGameplay::ShopData::Instance()->Initialize();
    }
    void Seconds(float s) { Frame(static_cast<int>(s * 120 + 0.5f)); }
    /// A tap on an element's centre, after the click throttle's wait.
    void Press(const engine::RectTransform* rect) {
        Seconds(0.3f);
        Tap(Centre(rect));
    }
    /// The element's centre now: nothing draws here, so without a layout the places would be
    /// those of the last touch.
    engine::Vector2 Centre(const engine::RectTransform* rect) {
        canvas->UpdateLayout();
        return CentreOf(rect);
    }
    /// The shown advert granted its reward and closed; the next one loads.
    void WatchToTheEnd() {
        sdk->Reward();
        sdk->Closed();
        Frame();
        sdk->Loaded();
    }

    InstalledFakes fakes;
    FakeAdvertising* sdk = fakes.sdk;
    FakeAnalytics* analytics = fakes.analytics;
    engine::GameObject* controllerObject = nullptr;
    std::filesystem::path folder;
};

}  // namespace zorvat::testing
