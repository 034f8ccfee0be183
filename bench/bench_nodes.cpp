// The engine's update cost: 1000 nodes, each running a few actions, stepped frame by frame.
#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"

using namespace engine;

static void BM_ThousandNodesWithActions(benchmark::State& state) {
    Log::setQuiet(true);
    Director& d = Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        Scene* scene = Scene::create();
        for (int i = 0; i < 1000; ++i) {
            Node* n = Node::create();
            n->setContentSize({40, 40});
            n->setPosition(static_cast<float>(i % 32) * 32, static_cast<float>(i / 32) * 24);
            scene->addChild(n, i % 7);
            n->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, {20, 0}), MoveBy::create(0.5f, {-20, 0}))));
            n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
            if (i % 4 == 0) n->runAction(Sequence::create(DelayTime::create(5), FadeTo::create(2, 128)));
        }
        d.runWithScene(scene);
        d.step(1 / 60.f);
        state.ResumeTiming();
        for (int f = 0; f < 600; ++f)
            d.step(1 / 60.f);
    }
    state.counters["s_per_frame"] =
        benchmark::Counter(600, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    d.reset();
}
BENCHMARK(BM_ThousandNodesWithActions)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
