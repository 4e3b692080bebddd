// One composed prompter frame at 1920 x 1080 with the picture path's parts on their own:
// the background fill, the text band, the overlays (cue arrow, progress, clock, strip), the
// mirror in place and the draw into a shown canvas; the single and the talent path whole.
// Then frames at the default settings: drawn straight (as before the row ring), composed from
// the ring (steady, a new row, a rebuild), a tick with nothing new, and a dual-screen tick.
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"

#include "BenchPrompterSetup.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

QImage frameImage() { return QImage(kW, kH, QImage::Format_RGB32); }

void BM_PictureFill(benchmark::State& state) {
    Picture buffer(0, 0);
    buffer.image() = frameImage();
    for (auto _ : state) {
        auto g = buffer.graphics();
        g->setForeColor(Color(0, 0, 0));
        g->fillRect(0, 0, kW, kH);
    }
}
BENCHMARK(BM_PictureFill)->Unit(benchmark::kMillisecond);

void BM_PictureText(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    Picture buffer(0, 0);
    buffer.image() = frameImage();
    for (auto _ : state) {
        auto g = buffer.graphics();
        engine.DrawText(*g, static_cast<int>(std::lround(engine.Position())), static_cast<int>(engine.LeftMarginWidth()), kH);
    }
}
BENCHMARK(BM_PictureText)->Unit(benchmark::kMillisecond);

// The whole single-path frame, with and without the overlays: the difference is their cost.
void BM_ComposeSingle(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    const bool overlays = state.range(0) != 0;
    engine.PointerType = overlays ? clsPrompter::Arrow : clsPrompter::None;
    engine.ShowProgress = overlays;
    engine.ShowTimeRemaining = overlays;
    engine.ShowTimeElapsed = false;
    engine.AutoHide = overlays;
    engine.MirrorHorizontal = false;
    clsPrompterDirectRenderer renderer(engine);
    Picture target(kW, kH);
    for (auto _ : state) {
        auto g = target.graphics();
        renderer.Render(*g);
    }
    state.SetLabel(overlays ? "with overlays and strip" : "fill and text only");
}
BENCHMARK(BM_ComposeSingle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PictureMirror(benchmark::State& state) {
    QImage image = frameImage();
    image.fill(Qt::black);
    const bool both = state.range(0) != 0;
    for (auto _ : state) {
        image = std::move(image).mirrored(true, both);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(both ? "half turn" : "left to right");
}
BENCHMARK(BM_PictureMirror)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The draw into the canvas: a synchronous repaint of a shown 1920 x 1080 canvas.
void BM_PictureCanvasDraw(benchmark::State& state) {
    clsPrompterCanvas canvas;
    canvas.resize(kW, kH);
    canvas.show();
    QApplication::processEvents();
    QImage frames[2] = {frameImage(), frameImage()};
    frames[0].fill(Qt::black);
    frames[1].fill(Qt::darkGray);
    int i = 0;
    for (auto _ : state)
        canvas.ShowFrame(frames[++i & 1]);
}
BENCHMARK(BM_PictureCanvasDraw)->Unit(benchmark::kMillisecond);

// Whole frames as the windows compose them: into one canvas, or into the operator's and the
// talent's (mirrored, the strip band copied out and back), presented as the windows present.
void BM_ComposeIntoCanvases(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    engine.PointerType = clsPrompter::Arrow;
    engine.ShowTimeRemaining = true;
    engine.MirrorHorizontal = true;
    const bool talent = state.range(0) != 0;
    clsPrompterCanvas op, other;
    for (clsPrompterCanvas* c : {&op, &other}) {
        c->setPresentDirectly(true);
        c->resize(kW, kH);
        c->show();
    }
    QApplication::processEvents();
    clsPrompterDirectRenderer renderer(engine);
    // A pixel of movement every frame: an unchanged frame would not be composed at all.
    const double start = engine.Position();
    long long i = 0;
    for (auto _ : state) {
        engine.setPosition(start + (++i & 1));
        engine.AdvancePrompter(0);
        renderer.Render(op, talent ? &other : nullptr);
    }
    state.counters["direct_pct"] = 100.0 * op.FramesPresented() / std::max(1, op.FramesShown());
    state.SetLabel(talent ? "operator and talent" : "single");
}
BENCHMARK(BM_ComposeIntoCanvases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- Frames at the default settings: 100 px text, cue arrow, clock, strip, mirrored ----

// The frame drawn as every frame was drawn before the row ring: the whole text band at once.
void BM_DefaultFrameStraight(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompterDirectRenderer renderer(setup.engine());
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.RenderStraight());
}
BENCHMARK(BM_DefaultFrameStraight)->Unit(benchmark::kMillisecond);

// Composed frames into a canvas (not shown, so nothing is presented): steady frames move a
// pixel and draw no row, "new row" frames move a whole row, a rebuild draws every row.
void BM_DefaultFrameComposed(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    clsPrompterDirectRenderer renderer(engine);
    clsPrompterCanvas canvas;
    canvas.resize(kW, kH);
    const double start = std::floor(engine.Position() / 128) * 128 + 10;
    engine.setPosition(start);
    engine.AdvancePrompter(0);
    renderer.Render(canvas);
    const int kind = static_cast<int>(state.range(0));
    long long i = 0;
    const int rowsBefore = renderer.RowsDrawn(), framesBefore = renderer.FramesComposed();
    for (auto _ : state) {
        ++i;
        if (kind == 0)
            engine.setPosition(start + (i & 1));
        else if (kind == 1)
            engine.setPosition(start + 128.0 * (i % 100));
        else
            engine.ResetDisplay();
        engine.AdvancePrompter(0);
        renderer.Render(canvas);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows_per_frame"] = (renderer.RowsDrawn() - rowsBefore) / n;
    state.counters["composed_per_tick"] = (renderer.FramesComposed() - framesBefore) / n;
    state.SetLabel(kind == 0 ? "steady" : kind == 1 ? "a new row" : "rebuild");
}
BENCHMARK(BM_DefaultFrameComposed)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A tick that shows nothing new: the frame is not composed again.
void BM_DefaultFrameUnchanged(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    clsPrompterDirectRenderer renderer(engine);
    clsPrompterCanvas canvas;
    canvas.resize(kW, kH);
    renderer.Render(canvas);
    for (auto _ : state) {
        engine.AdvancePrompter(1);
        renderer.Render(canvas);
    }
    state.counters["composed"] = renderer.FramesComposed() - 1;
}
BENCHMARK(BM_DefaultFrameUnchanged)->Unit(benchmark::kMicrosecond);

// One dual-screen tick at the defaults: the engine advances, then the operator's canvas
// (unmirrored, with the strip) and the talent's (mirrored, without) get their frames, both
// shown on the display, so the tick includes presenting them.
void BM_DefaultDualTick(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    clsPrompterCanvas op, talent;
    for (clsPrompterCanvas* c : {&op, &talent}) {
        c->setPresentDirectly(true);
        c->resize(kW, kH);
        c->show();
    }
    QApplication::processEvents();
    clsPrompterDirectRenderer renderer(engine);
    const double start = std::floor(engine.Position() / 128) * 128 + 10;
    long long i = 0;
    renderer.Render(op, &talent);
    const int rowsBefore = renderer.RowsDrawn();
    for (auto _ : state) {
        engine.setPosition(start + (++i & 1));
        engine.AdvancePrompter(0);
        renderer.Render(op, &talent);
    }
    state.counters["rows_per_tick"] = (renderer.RowsDrawn() - rowsBefore) / static_cast<double>(state.iterations());
    state.counters["direct_pct"] = 100.0 * op.FramesPresented() / std::max(1, op.FramesShown());
    state.SetLabel("steady, presented");
}
BENCHMARK(BM_DefaultDualTick)->Unit(benchmark::kMillisecond);

// One full-screen frame at the defaults presented on one shown 1920 x 1080 canvas, as the
// full-screen picture window presents it: the frame moved a pixel, composed and on the screen.
void BM_DefaultFramePresented(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    clsPrompterCanvas canvas;
    canvas.setPresentDirectly(true);
    canvas.resize(kW, kH);
    canvas.show();
    QApplication::processEvents();
    clsPrompterDirectRenderer renderer(engine);
    const double start = std::floor(engine.Position() / 128) * 128 + 10;
    long long i = 0;
    renderer.Render(canvas);
    const int rowsBefore = renderer.RowsDrawn();
    for (auto _ : state) {
        engine.setPosition(start + (++i & 1));
        engine.AdvancePrompter(0);
        renderer.Render(canvas);
    }
    state.counters["rows_per_frame"] = (renderer.RowsDrawn() - rowsBefore) / static_cast<double>(state.iterations());
    state.counters["direct_pct"] = 100.0 * canvas.FramesPresented() / std::max(1, canvas.FramesShown());
    state.SetLabel("steady, presented");
}
BENCHMARK(BM_DefaultFramePresented)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runPictureBenchmarks(argc, argv); }
