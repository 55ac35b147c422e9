// Shape geometry of shapes reaching a million pixels past a 32 x 32 clip (a small
// window mapped over a normal viewport): each call should cost about what the clip
// shows. And one wide polyline on a page, whose spans are put in order row by row.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/geometry/geometry.h"

namespace {

namespace geo = platform::geometry;

constexpr int kFar = 1000000;
constexpr geo::Rect kClip{0, 0, 32, 32};

// A zig-zag of `count` points across the clip, each a million pixels out.
std::vector<geo::Point> far_zigzag(int count) {
    std::vector<geo::Point> points;
    for (int i = 0; i < count; ++i) points.push_back({i % 2 ? kFar : -kFar, (i % 3 - 1) * kFar + i});
    return points;
}

void BM_FarPolygonUnderSmallClip(benchmark::State& state) {
    std::vector<geo::Point> points = far_zigzag(64);
    for (auto _ : state) benchmark::DoNotOptimize(geo::fill_polygon(points, {}, geo::FillMode::Winding, kClip));
}
BENCHMARK(BM_FarPolygonUnderSmallClip);

void BM_FarDashedPolylineUnderSmallClip(benchmark::State& state) {
    std::vector<geo::Point> points = far_zigzag(64);
    for (auto _ : state) benchmark::DoNotOptimize(geo::polyline_pixels(points, true, geo::DashStyle::DashDot, kClip));
}
BENCHMARK(BM_FarDashedPolylineUnderSmallClip);

void BM_FarWidePolylineUnderSmallClip(benchmark::State& state) {
    std::vector<geo::Point> points = far_zigzag(64);
    for (auto _ : state) benchmark::DoNotOptimize(geo::wide_polyline(points, 9, true, kClip));
}
BENCHMARK(BM_FarWidePolylineUnderSmallClip);

void BM_FarEllipseAndPieUnderSmallClip(benchmark::State& state) {
    const geo::Rect box{-kFar, -kFar, kFar, kFar};
    for (auto _ : state) {
        benchmark::DoNotOptimize(geo::ellipse(box, 5, kClip));
        benchmark::DoNotOptimize(geo::pie(box, {kFar, 7}, {3, -kFar}, 5, kClip));
    }
}
BENCHMARK(BM_FarEllipseAndPieUnderSmallClip);

// A 40-point wide polyline over a 2550 x 3300 page, unclipped.
void BM_WidePolylineOnPage(benchmark::State& state) {
    std::vector<geo::Point> points;
    for (int i = 0; i < 40; ++i) points.push_back({(i * 997) % 2550, (i * 1543) % 3300});
    for (auto _ : state) benchmark::DoNotOptimize(geo::wide_polyline(points, 12, false));
}
BENCHMARK(BM_WidePolylineOnPage);

}  // namespace
