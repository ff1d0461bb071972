#include "annotate/erase/ColorModel.h"
#include "annotate/erase/FlowGraph.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kivrel::erase;

TEST(ColorModel, ComponentCounts)
{
    const struct {
        int samples;
        int components;
    } cases[] = { { 1, 1 }, { 23, 1 }, { 24, 1 }, { 47, 1 }, { 48, 2 }, { 119, 4 }, { 120, 5 }, { 1000, 5 } };
    for (const auto& c : cases) {
        std::vector<ColorSample> samples;
        for (int i = 0; i < c.samples; ++i)
            samples.push_back({ float(i % 256), float((i * 7) % 256), float((i * 13) % 256) });
        ColorModel model;
        fitColorModel(model, samples);
        EXPECT_EQ(model.components, c.components) << c.samples;
    }
}

TEST(ColorModel, DefaultsFloorsAndCost)
{
    ColorModel empty;
    fitColorModel(empty, {});
    EXPECT_EQ(empty.components, 1);
    EXPECT_EQ(empty.mean[0][1], 128.f);
    EXPECT_EQ(empty.variance[0][2], 4000.f);
    EXPECT_EQ(empty.logWeight[0], 0.f);

    ColorModel same;
    fitColorModel(same, std::vector<ColorSample>(5, ColorSample { 10, 20, 30 }));
    EXPECT_EQ(same.components, 1);
    EXPECT_EQ(same.variance[0][0], 9.f);
    EXPECT_FLOAT_EQ(same.logWeight[0], 0.f);
    EXPECT_NEAR(colorCost(same, { 10, 20, 30 }), 1.5 * std::log(2 * M_PI * 9), 1e-4);
    EXPECT_NEAR(colorCost(same, { 10, 20, 30 }), 6.05, 0.01);

    // Two members only: broad variance and a small weight.
    ColorModel two;
    fitColorModel(two, std::vector<ColorSample>(2, ColorSample { 1, 2, 3 }));
    EXPECT_EQ(two.variance[0][0], 4000.f);
    EXPECT_FLOAT_EQ(two.logWeight[0], std::log(1.f / 3.f));
    EXPECT_FLOAT_EQ(two.mean[0][2], 3.f);
    EXPECT_TRUE(std::isfinite(colorCost(two, { 255, 0, 255 })));
}

TEST(FlowGraph, ThreeNodeExample)
{
    // source -> a (5), a - b (2 both ways), b -> sink (3)
    FlowGraph graph(4);
    const int source = 0, a = 1, b = 2, sink = 3;
    graph.addEdge(source, a, 5, 0);
    graph.addEdge(a, b, 2, 2);
    graph.addEdge(b, sink, 3, 0);
    graph.maxFlow(source, sink);
    EXPECT_FLOAT_EQ(graph.residual(0), 3.f); // 2 went through
    EXPECT_EQ(graph.sourceSide(source), (std::vector<uint8_t> { 1, 1, 0, 0 }));
}

TEST(FlowGraph, SaturationThresholdAndUnreachableSink)
{
    FlowGraph tiny(3);
    tiny.addEdge(0, 1, 0.00005f, 0);
    tiny.addEdge(1, 2, 10, 0);
    tiny.maxFlow(0, 2);
    EXPECT_FLOAT_EQ(tiny.residual(0), 0.00005f);
    EXPECT_EQ(tiny.sourceSide(0), (std::vector<uint8_t> { 1, 0, 0 }));

    FlowGraph apart(4);
    apart.addEdge(0, 1, 1, 0);
    apart.addEdge(2, 3, 1, 0);
    apart.maxFlow(0, 3);
    EXPECT_EQ(apart.sourceSide(0), (std::vector<uint8_t> { 1, 1, 0, 0 }));
}

TEST(FlowGraph, CutOfATwoPathNetwork)
{
    // Two disjoint paths with bottlenecks 4 and 1; all 5 units reach the sink.
    FlowGraph graph(6);
    graph.addEdge(0, 1, 10, 0);
    graph.addEdge(1, 2, 4, 0);
    graph.addEdge(2, 5, 10, 0);
    graph.addEdge(0, 3, 1, 0);
    graph.addEdge(3, 4, 10, 0);
    graph.addEdge(4, 5, 10, 0);
    graph.maxFlow(0, 5);
    EXPECT_EQ(graph.sourceSide(0), (std::vector<uint8_t> { 1, 1, 0, 0, 0, 0 }));
}
