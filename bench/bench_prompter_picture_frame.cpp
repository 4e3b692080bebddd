// One composed prompter frame at 1920 x 1080 with the picture path's parts on their own:
// the background fill, the text band, the overlays (cue arrow, progress, clock, strip), the
// mirror in place and the draw into a shown canvas; the single and the talent path whole.
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"

#include "BenchPrompterSetup.h"

#include <QImage>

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
// talent's (mirrored, the strip band copied out and back).
void BM_ComposeIntoCanvases(benchmark::State& state) {
    PrompterBenchSetup setup;
    clsPrompter& engine = setup.engine();
    engine.PointerType = clsPrompter::Arrow;
    engine.ShowTimeRemaining = true;
    engine.MirrorHorizontal = true;
    const bool talent = state.range(0) != 0;
    clsPrompterCanvas op, other;
    for (clsPrompterCanvas* c : {&op, &other}) {
        c->resize(kW, kH);
        c->show();
    }
    QApplication::processEvents();
    clsPrompterDirectRenderer renderer(engine);
    for (auto _ : state)
        renderer.Render(op, talent ? &other : nullptr);
    state.SetLabel(talent ? "operator and talent" : "single");
}
BENCHMARK(BM_ComposeIntoCanvases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runPictureBenchmarks(argc, argv); }
