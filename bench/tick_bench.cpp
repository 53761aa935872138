// The cost of one 10 ms tick: the whole tick of the main window (BM_Form_Tick), and the
// engine's tick with the redraw of the keyboard picture (BM_Draw_Tick), cached
// (KeyboardRenderer) against the full redraw every tick.
//
// Arguments of BM_Draw_Tick: renderer (0 cached, 1 full), scale in percent, keys held, and
// whether a different key is first seen on every tick (1) or nothing new happens (0).
// Run: quorlane_bench [--benchmark_filter=...] (offscreen, on the tests' screen)
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/DrawGraphDB.h"
#include "inspection/InspectionEngine.h"
#include "layouts/KeyboardTypes.h"
#include "model/ClassSettingDB.h"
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

// A keyboard on screen at some scale, inspected by the engine: every tick scans a key-state
// snapshot and redraws between the scan and the highlight countdown, as the main window does.
class TickScene {
  public:
    TickScene(std::int32_t type, double scale, int held) {
        KeyDB.Param_ALL_Clear();
        KeyDB.Select_Keyboard = type;
        KeyDB.Param_Clear();
        GraphDB.Param_ALL_Clear({kFormDesignWidthTwips + kFormFrameWidthTwips,
                                 kFormDesignHeightTwips + kFormFrameHeightTwips, 1425.0, 8430.0,
                                 3345.0, 4800.0});
        GraphDB.magnification_KeyTop = scale;
        GraphDB.magnification_Font = scale;
        PicKeyBG = QImage(RoundEven32(kDesignWidth * scale), RoundEven32(kDesignHeight * scale),
                          QImage::Format_RGB32);
        PicKeyBG.fill(Qt::white);
        engine.Set_KeyOn_Time(kHighlightMs);
        engine.Start_Clock(Time_Now);
        for (int i = 0; i < kKeyCount; ++i) {
            if (KeyDB.Enable_Key(i) == 1 && KeyDB.Hook_Enable(i) == 0 && !vk::Is_Pseudo_Key(i) &&
                i != vk::kNumLock && !vk::Is_Windows_Key(i)) {
                enabled.push_back(i);
            }
        }
        // Held keys spread over the layout.
        for (int k = 0; k < held && !enabled.empty(); ++k) {
            const int code = enabled[enabled.size() * static_cast<std::size_t>(k) /
                                     static_cast<std::size_t>(held)];
            held_keys[static_cast<std::size_t>(code)] = kKeyDown;
        }
    }

    // One tick: the held keys are down; with `typing`, one more key is down for the first
    // time (cycling through the layout, cleared again after a full round so that every tick
    // changes the picture).
    void Tick(bool full, bool typing) {
        Time_Now += kTickMs;
        KeyStateBytes snapshot = held_keys;
        if (typing) {
            const int code = enabled[next_typed % enabled.size()];
            if (++next_typed % enabled.size() == 0) KeyDB.OK_Key_Clear();
            snapshot[static_cast<std::size_t>(code)] = kKeyDown;
        }
        benchmark::DoNotOptimize(
            engine.Tick(Time_Now, &snapshot, [this, full](const TickResult&) { Draw(full); }));
    }

  private:
    void Draw(bool full) {
        if (full) {
            Draw_Keyboard_Full(PicKeyBG, KeyDB, GraphDB);
        } else {
            benchmark::DoNotOptimize(renderer.Draw_Keyboard(PicKeyBG, KeyDB, GraphDB));
        }
        benchmark::DoNotOptimize(PicKeyBG.constBits());
    }

    ClassSettingDB KeyDB{Keyboard_Types()};
    NoActions actions;
    InspectionEngine engine{KeyDB, actions};
    DrawGraphDB GraphDB;
    QImage PicKeyBG;
    KeyboardRenderer renderer;
    double Time_Now = 1000.0;
    std::vector<int> enabled;
    KeyStateBytes held_keys{};
    std::size_t next_typed = 0;
};

void BM_Draw_Tick(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    const double scale = static_cast<double>(state.range(1)) / 100.0;
    const int held = static_cast<int>(state.range(2));
    const bool typing = state.range(3) == 1;
    TickScene scene(101, scale, held);
    scene.Tick(full, typing);  // the first picture
    for (auto _ : state) scene.Tick(full, typing);
    state.SetLabel(std::string(full ? "full" : "cached") +
                   " type 101 m=" + std::to_string(scale).substr(0, 3) +
                   " held=" + std::to_string(held) + (typing ? " new key every tick" : ""));
}

BENCHMARK(BM_Draw_Tick)
    ->ArgNames({"full", "scale", "held", "typing"})
    ->ArgsProduct({{0, 1}, {100, 200}, {0, 10}, {0}})
    ->Args({0, 100, 0, 1})
    ->Args({1, 100, 0, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

// One whole tick of the main window on the fake desktop: the clock, the key scan with its
// displays, the redraw and the hand-over to the picture box. Arguments: scale in percent
// (100 design size, 200 magnification 2) and keys held down.
void BM_Form_Tick(benchmark::State& state) {
    const int scalePercent = static_cast<int>(state.range(0));
    const int held = static_cast<int>(state.range(1));
    quorlane::test::FormHarness h;
    h.fake.numLock = true;
    h.Start(101);
    h.form->show();
    if (scalePercent != 100) {
        // The designed outer width is the client area and a frame of 165 twips; 15 twips a
        // pixel.
        const double outer = kFormDesignWidthTwips + kFormFrameWidthTwips;
        const int width = RoundEven32((outer * scalePercent / 100.0 - kFormFrameWidthTwips) / 15.0);
        h.form->resize(width, h.form->height());
    }
    int pressed = 0;
    for (int vk = 0; vk <= 255 && pressed < held; ++vk) {
        const ClassSettingDB& db = h.db();
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && vk != vk::kNumLock &&
            !vk::Is_Pseudo_Key(vk)) {
            h.fake.press(vk);
            ++pressed;
        }
    }
    h.Tick();
    for (auto _ : state) h.Tick();
    state.SetLabel(
        "type 101 m=" + std::to_string(h.session.GraphDB.magnification_KeyTop).substr(0, 4) +
        " held=" + std::to_string(held));
}

BENCHMARK(BM_Form_Tick)
    ->ArgNames({"scale", "held"})
    ->ArgsProduct({{100, 200}, {0, 10}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", QUORLANE_TEST_QPA, 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
