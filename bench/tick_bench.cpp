// The cost of one 10 ms tick: the whole tick of the main window (BM_Form_Tick), and its
// drawing work alone: the redraw of the keyboard picture with the
// highlight countdown, cached (KeyboardRenderer) against the full redraw every tick.
//
// Arguments of BM_Draw_Tick: renderer (0 cached, 1 full), scale in percent, keys held, and
// whether a different key is first seen on every tick (1) or nothing new happens (0).
// Run: QT_QPA_PLATFORM=offscreen quorlane_bench [--benchmark_filter=...]
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/DrawGraphDB.h"
#include "core/Fonts.h"
#include "core/KeyboardDrawing.h"
#include "core/Rounding.h"
#include "core/db/ClassSettingDB.h"
#include "support/FormHarness.h"

namespace {

using namespace quorlane;

constexpr double kTickMs = 10.0;
constexpr double kHighlightMs = 150.0;
constexpr int kDesignWidth = 562;  // PicKey at design size, pixels
constexpr int kDesignHeight = 223;

// A keyboard on screen at some scale, with the state that the key scan leaves between ticks.
// Extend here (e.g. with the key scan) so that every benchmark measures the same tick.
class TickScene {
  public:
    TickScene(std::int32_t type, double scale, int held) {
        KeyDB.Param_ALL_Clear();
        KeyDB.Select_Keyboard = type;
        KeyDB.Param_Clear();
        GraphDB.Param_ALL_Clear({8625.0, 5085.0, 1425.0, 8430.0, 3345.0, 4800.0});
        GraphDB.magnification_KeyTop = scale;
        GraphDB.magnification_Font = scale;
        PicKeyBG = QImage(RoundEven32(kDesignWidth * scale), RoundEven32(kDesignHeight * scale),
                          QImage::Format_RGB32);
        PicKeyBG.fill(Qt::white);
        for (int i = 0; i < kKeyCount; ++i) {
            if (KeyDB.Enable_Key(i) == 1) enabled.push_back(i);
        }
        // Held keys spread over the layout.
        for (int k = 0; k < held && !enabled.empty(); ++k) {
            held_keys.push_back(enabled[enabled.size() * static_cast<std::size_t>(k) /
                                        static_cast<std::size_t>(held)]);
        }
    }

    // What the scan does before the redraw: held keys renew their highlight; with `typing`,
    // one more key is seen for the first time (cycling through the layout, cleared again
    // after a full round so that every tick changes the picture).
    void Scan(bool typing) {
        Time_Now += kTickMs;
        for (const int vk : held_keys) See(vk);
        if (typing) {
            const int vk = enabled[next_typed % enabled.size()];
            if (++next_typed % enabled.size() == 0) KeyDB.OK_Key_Clear();
            See(vk);
        }
    }

    void Draw(bool full) {
        if (full) {
            Draw_Keyboard_Full(PicKeyBG, KeyDB, GraphDB, Time_Now, Time_Old);
        } else {
            benchmark::DoNotOptimize(
                renderer.Draw_Keyboard(PicKeyBG, KeyDB, GraphDB, Time_Now, Time_Old));
        }
        benchmark::DoNotOptimize(PicKeyBG.constBits());
    }

  private:
    void See(int vk) {
        KeyDB.OK_Key(vk, 1);
        KeyDB.KeyOnTimer(vk, kHighlightMs);
    }

    ClassSettingDB KeyDB;
    DrawGraphDB GraphDB;
    QImage PicKeyBG;
    KeyboardRenderer renderer;
    double Time_Now = 1000.0;
    double Time_Old = 1000.0;
    std::vector<int> enabled;
    std::vector<int> held_keys;
    std::size_t next_typed = 0;
};

void BM_Draw_Tick(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    const double scale = static_cast<double>(state.range(1)) / 100.0;
    const int held = static_cast<int>(state.range(2));
    const bool typing = state.range(3) == 1;
    TickScene scene(101, scale, held);
    scene.Scan(typing);
    scene.Draw(full);  // the first picture
    for (auto _ : state) {
        scene.Scan(typing);
        scene.Draw(full);
    }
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
        // The designed outer width is 8790 twips (client area and frame); 15 twips a pixel.
        const int width = RoundEven32((8790.0 * scalePercent / 100.0 - 165.0) / 15.0);
        h.form->resize(width, h.form->height());
    }
    int pressed = 0;
    for (int vk = 0; vk <= 255 && pressed < held; ++vk) {
        const ClassSettingDB& db = h.db();
        if (db.Enable_Key(vk) == 1 && db.Hook_Enable(vk) == 0 && vk != 144 &&
            (vk < 152 || vk > 155)) {
            h.fake.press(vk);
            ++pressed;
        }
    }
    h.Tick();
    for (auto _ : state) h.Tick();
    state.SetLabel(
        "type 101 m=" + std::to_string(h.form->GraphDB().magnification_KeyTop).substr(0, 4) +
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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
