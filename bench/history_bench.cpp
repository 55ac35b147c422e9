// The design screen's history on the built data, a greeting card with every layer
// filled (on both its pages a paper, a character and its texts): noting a change (the
// project's snapshot kept as a step back) and a step back and forward again (each
// snapshot checked and put in place: pictures fetched from the albums, texts rebuilt,
// the screen's text boxes and cards set for it). The work-area repaint and the safe
// save of the other benchmarks are the yardsticks of the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "design/dtextwnd.h"
#include "project/undo.h"
#include "support/design_session.h"
#include "testing.h"
#include "text/rkchar.h"

namespace {

void type_into(HGLOBAL hInfo, const char* words) {
    auto* info = static_cast<LPEDITINFO>(div_GlobalLock(hInfo));
    if (!info) return;
    HDC hdc = GetDC(designWnd);
    for (const char* c = words; *c; ++c) InsertChar(hdc, info, BYTE(*c));
    ReleaseDC(designWnd, hdc);
    div_GlobalUnlock(hInfo);
}

struct FilledCard {
    FilledCard() {
        setenv("VELK_DATA_DIR", VELK_BENCH_DATA_DIR, 0);
        platform_clock_set_virtual(TRUE);
        ready = session.open();
        if (!ready) return;
        design_session::Session::start(PROJECT_GREETINGCARD);
        for (int16_t s = 0; s < masterProject.nSubProjects; ++s) {
            masterProject.currentSubProject = s;
            SetTextDataToCurrentSubProject(FALSE);
            loadPattern(int16_t(s + 1), s);
            loadImage(int16_t(s + 2), s);
            for (tagRkLayer& layer : masterProject.rkSubProject[s].rkLayer)
                if (layer.card_type == CARD_TEXT && layer.dataInfo)
                    type_into(layer.dataInfo, "Happy birthday, dear Grandma! Lots of love from all of us.");
        }
        masterProject.currentSubProject = 0;
        SetTextDataToCurrentSubProject(FALSE);
        design_session::pump();
        clearHistory();
    }
    ~FilledCard() {
        clearHistory();
        session.close();
    }
    design_session::Session session;
    bool ready = false;
};

void BM_HistoryNoteAChange(benchmark::State& state) {
    FilledCard card;
    if (!card.ready) {
        state.SkipWithError("the built data is missing");
        return;
    }
    for (auto _ : state) noteChange();
}
BENCHMARK(BM_HistoryNoteAChange)->Unit(benchmark::kMicrosecond);

// Two steps an iteration: back to the card without its second character, forward again.
void BM_HistoryStepBackAndForward(benchmark::State& state) {
    FilledCard card;
    if (!card.ready) {
        state.SkipWithError("the built data is missing");
        return;
    }
    noteChange();
    loadImage(5, 0);
    for (auto _ : state) {
        stepHistory(-1);
        stepHistory(1);
    }
    state.counters["per_step_us"] =
        benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HistoryStepBackAndForward)->Unit(benchmark::kMicrosecond);

}  // namespace
