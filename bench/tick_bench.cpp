// The cost of one 10 ms tick: the whole tick of the main window (BM_Form_Tick), and the
// engine's tick with the redraw of the keyboard picture (BM_Draw_Tick), cached
// (KeyboardRenderer) against the full redraw every tick.
//
// Arguments of BM_Draw_Tick: renderer (0 cached, 1 full), scale in percent, keys held, what
// happens (0 nothing new, 1 a different key is first seen on every tick, 2 a key is tapped
// every other tick, so that one key lights or goes out on every tick), and the picture's device
// pixel ratio in percent.
// Run: quorlane_bench [--benchmark_filter=...] (offscreen, on the screens of the HiDPI tests)
#include <QApplication>
#include <QScreen>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
#include "model/DrawGraphDB.h"
#include "model/Rounding.h"
#include "model/VirtualKeys.h"
#include "render/Fonts.h"
#include "render/KeyboardDrawing.h"
#include "tests/support/FormHarness.h"
#include "ui/Form1.h"

namespace {

using namespace quorlane;

constexpr double kTickMs = 10.0;
constexpr int kDesignWidth = 562;  // PicKey at design size, pixels
constexpr int kDesignHeight = 223;

// Keeps the synthesized-key actions out of the measurement.
class NoActions : public KeyActions {
  public:
    void Set_NumLock() override {}
    void Press_Windows_Key() override {}
};

enum class Typing { Nothing, NewKey, Tap };

// A keyboard on screen at some scale, inspected by the engine: every tick scans a key-state
// snapshot and redraws between the scan and the highlight countdown, as the main window does.
class TickScene {
  public:
    TickScene(std::int32_t type, double scale, int held, double ratio = 1.0) {
        m_KeyDB.Param_ALL_Clear();
        m_KeyDB.Select_Keyboard = type;
        m_KeyDB.Param_Clear();
        m_GraphDB.Param_ALL_Clear({kFormDesignWidthTwips + kFormFrameWidthTwips,
                                   kFormDesignHeightTwips + kFormFrameHeightTwips, 1425.0, 8430.0,
                                   3345.0, 4800.0});
        m_GraphDB.magnification_KeyTop = scale;
        m_GraphDB.magnification_Font = scale;
        const auto pixels = [&](int design) {
            return static_cast<int>(std::ceil(roundEven32(design * scale) * ratio - 1e-9));
        };
        m_PicKeyBG = QImage(pixels(kDesignWidth), pixels(kDesignHeight), QImage::Format_RGB32);
        m_PicKeyBG.setDevicePixelRatio(ratio);
        m_PicKeyBG.fill(Qt::white);
        m_engine.setKeyOnTime(kHighlightMs);
        m_engine.startClock(m_Time_Now);
        for (int i = 0; i < kKeyCount; ++i) {
            if (m_KeyDB.Enable_Key(i) == 1 && m_KeyDB.Hook_Enable(i) == 0 && !vk::isPseudoKey(i) &&
                i != vk::kNumLock && !vk::isWindowsKey(i)) {
                m_enabled.push_back(i);
            }
        }
        // Held keys spread over the layout.
        for (int k = 0; k < held && !m_enabled.empty(); ++k) {
            const int code = m_enabled[m_enabled.size() * static_cast<std::size_t>(k) /
                                       static_cast<std::size_t>(held)];
            m_heldKeys[static_cast<std::size_t>(code)] = kKeyDown;
        }
    }

    // One tick: the held keys are down; with Typing::NewKey, one more key is down for the
    // first time (cycling through the layout, cleared again after a full round so that every
    // tick changes the picture); with Typing::Tap, the next key of the layout is down on every
    // other tick: it lights, and goes out 150 ms later on a tick between two taps.
    void tick(bool full, Typing typing) {
        m_Time_Now += kTickMs;
        KeyStateBytes snapshot = m_heldKeys;
        if (typing == Typing::NewKey) {
            const int code = m_enabled[m_nextTyped % m_enabled.size()];
            if (++m_nextTyped % m_enabled.size() == 0) m_KeyDB.OK_Key_Clear();
            snapshot[static_cast<std::size_t>(code)] = kKeyDown;
        }
        if (typing == Typing::Tap && ++m_tickCount % 2 == 0) {
            snapshot[static_cast<std::size_t>(m_enabled[m_nextTyped++ % m_enabled.size()])] =
                kKeyDown;
        }
        benchmark::DoNotOptimize(
            m_engine.tick(m_Time_Now, &snapshot, [this, full](const TickResult&) { draw(full); }));
    }

  private:
    void draw(bool full) {
        if (full) {
            drawKeyboardFull(m_PicKeyBG, m_KeyDB, m_GraphDB);
        } else {
            benchmark::DoNotOptimize(m_renderer.Draw_Keyboard(m_PicKeyBG, m_KeyDB, m_GraphDB));
        }
        benchmark::DoNotOptimize(m_PicKeyBG.constBits());
    }

    ClassSettingDB m_KeyDB{keyboardTypes()};
    NoActions m_actions;
    InspectionEngine m_engine{m_KeyDB, m_actions};
    DrawGraphDB m_GraphDB;
    QImage m_PicKeyBG;
    KeyboardRenderer m_renderer;
    double m_Time_Now = 1000.0;
    std::vector<int> m_enabled;
    KeyStateBytes m_heldKeys{};
    std::size_t m_nextTyped = 0;
    std::size_t m_tickCount = 0;
};

const char* typingLabel(Typing typing) {
    switch (typing) {
        case Typing::NewKey:
            return " new key every tick";
        case Typing::Tap:
            return " one key changes every tick";
        case Typing::Nothing:
            break;
    }
    return "";
}

void BM_Draw_Tick(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    const double scale = static_cast<double>(state.range(1)) / 100.0;
    const int held = static_cast<int>(state.range(2));
    const auto typing = static_cast<Typing>(state.range(3));
    const double ratio = static_cast<double>(state.range(4)) / 100.0;
    TickScene scene(101, scale, held, ratio);
    // The first picture, and the picture in the steady state of the typing.
    for (int i = 0; i < 40; ++i) scene.tick(full, typing);
    for (auto _ : state) scene.tick(full, typing);
    state.SetLabel(std::string(full ? "full" : "cached") +
                   " type 101 m=" + std::to_string(scale).substr(0, 3) +
                   " ratio=" + std::to_string(ratio).substr(0, 3) +
                   " held=" + std::to_string(held) + typingLabel(typing));
}

BENCHMARK(BM_Draw_Tick)
    ->ArgNames({"full", "scale", "held", "typing", "ratio"})
    ->ArgsProduct({{0, 1}, {100, 200}, {0, 10}, {0}, {100}})
    ->Args({0, 100, 0, 1, 100})
    ->Args({1, 100, 0, 1, 100})
    ->ArgsProduct({{0, 1}, {100, 200}, {0}, {2}, {100}})
    ->ArgsProduct({{0, 1}, {100}, {0}, {2}, {200}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

QScreen* screenScaledBy(const char* factor) {
    const QString name = QStringLiteral("Quorlane scaled by ") + QLatin1String(factor);
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

// One whole tick of the main window on the fake desktop: the clock, the key scan with its
// displays, the redraw and the hand-over to the picture box, and the repaint of the window
// that follows. Arguments: scale in percent (100 design size, 200 magnification 2), keys held
// down, whether a key is tapped every other tick (1: one key lights or goes out on every
// tick) and the screen's scale in percent (100 or 200).
void BM_Form_Tick(benchmark::State& state) {
    const int scalePercent = static_cast<int>(state.range(0));
    const int held = static_cast<int>(state.range(1));
    const bool typing = state.range(2) == 1;
    const bool onScreenScaledBy2 = state.range(3) == 200;
    quorlane::test::FormHarness h;
    h.fake.numLock = true;
    h.start(101);
    if (QScreen* screen = screenScaledBy(onScreenScaledBy2 ? "2" : "1"); screen != nullptr) {
        h.form->move(screen->geometry().topLeft() + QPoint(40, 40));
    }
    h.form->show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    if (onScreenScaledBy2 && h.form->devicePixelRatioF() != 2.0) {
        state.SkipWithError("no screen scaled by 2");
        return;
    }
    if (scalePercent != 100) {
        // The designed outer width is the client area and a frame of 165 twips; 15 twips a
        // pixel.
        const double outer = kFormDesignWidthTwips + kFormFrameWidthTwips;
        const int width = roundEven32((outer * scalePercent / 100.0 - kFormFrameWidthTwips) / 15.0);
        h.form->resize(width, h.form->height());
    }
    std::vector<int> keys;
    for (int vk = 0; vk <= 255; ++vk) {
        const ClassSettingDB& db = h.db();
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && vk != vk::kNumLock &&
            !vk::isPseudoKey(vk) && !vk::isWindowsKey(vk)) {
            keys.push_back(vk);
        }
    }
    const auto pressed = static_cast<std::size_t>(held);
    for (std::size_t k = 0; k < pressed && k < keys.size(); ++k) h.fake.press(keys[k]);
    std::size_t ticks = 0;
    std::size_t next = pressed;
    const auto tick = [&] {
        if (typing && ++ticks % 2 == 0 && keys.size() > pressed) {
            h.fake.tap(keys[pressed + next++ % (keys.size() - pressed)]);
        }
        h.tick();
        QApplication::processEvents();
    };
    for (int i = 0; i < 40; ++i) tick();
    for (auto _ : state) tick();
    state.SetLabel(
        "type 101 m=" + std::to_string(h.session.GraphDB.magnification_KeyTop).substr(0, 4) +
        " ratio=" + std::to_string(h.form->devicePixelRatioF()).substr(0, 3) +
        " held=" + std::to_string(held) + (typing ? " one key changes every tick" : ""));
}

BENCHMARK(BM_Form_Tick)
    ->ArgNames({"scale", "held", "typing", "ratio"})
    ->ArgsProduct({{100, 200}, {0, 10}, {0}, {100}})
    ->ArgsProduct({{100, 200}, {0}, {1}, {100}})
    ->Args({100, 0, 1, 200})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", QUORLANE_TEST_QPA, 1);
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
