#include "annotate/erase/FlowGraph.h"

#include <algorithm>

namespace kivrel::erase {
namespace {
constexpr float kEpsilon = 1e-4f;
}

FlowGraph::FlowGraph(int nodes)
    : m_head(static_cast<size_t>(nodes), -1)
    , m_level(static_cast<size_t>(nodes), 0)
    , m_cursor(static_cast<size_t>(nodes), 0)
{ }

void FlowGraph::addEdge(int u, int v, float capacity, float reverseCapacity)
{
    const auto append = [this](int from, int to, float cap) {
        m_to.push_back(to);
        m_capacity.push_back(cap);
        m_next.push_back(m_head[static_cast<size_t>(from)]);
        m_head[static_cast<size_t>(from)] = static_cast<int>(m_to.size()) - 1;
    };
    append(u, v, capacity);
    append(v, u, reverseCapacity);
}

void FlowGraph::maxFlow(int source, int sink)
{
    std::vector<int> queue;
    queue.reserve(m_head.size());
    std::vector<int> path;
    for (;;) {
        std::fill(m_level.begin(), m_level.end(), -1);
        m_level[static_cast<size_t>(source)] = 0;
        queue.clear();
        queue.push_back(source);
        for (size_t read = 0; read < queue.size(); ++read) {
            const int u = queue[read];
            for (int e = m_head[static_cast<size_t>(u)]; e != -1; e = m_next[static_cast<size_t>(e)]) {
                const int to = m_to[static_cast<size_t>(e)];
                if (m_capacity[static_cast<size_t>(e)] > kEpsilon && m_level[static_cast<size_t>(to)] == -1) {
                    m_level[static_cast<size_t>(to)] = m_level[static_cast<size_t>(u)] + 1;
                    queue.push_back(to);
                }
            }
        }
        if (m_level[static_cast<size_t>(sink)] == -1)
            return;
        m_cursor = m_head;

        path.clear();
        int u = source;
        for (;;) {
            int& cursor = m_cursor[static_cast<size_t>(u)];
            while (cursor != -1) {
                const auto e = static_cast<size_t>(cursor);
                if (m_capacity[e] > kEpsilon
                    && m_level[static_cast<size_t>(m_to[e])] == m_level[static_cast<size_t>(u)] + 1)
                    break;
                cursor = m_next[e];
            }
            if (cursor != -1) {
                path.push_back(cursor);
                u = m_to[static_cast<size_t>(cursor)];
                if (u == sink) {
                    float bottleneck = 1e30f;
                    for (const int e : path)
                        bottleneck = std::min(bottleneck, m_capacity[static_cast<size_t>(e)]);
                    for (const int e : path) {
                        m_capacity[static_cast<size_t>(e)] -= bottleneck;
                        m_capacity[static_cast<size_t>(e ^ 1)] += bottleneck;
                    }
                    path.clear();
                    u = source;
                }
                continue;
            }
            if (path.empty())
                break; // phase over
            const int e = path.back();
            path.pop_back();
            u = m_to[static_cast<size_t>(e ^ 1)];
            m_cursor[static_cast<size_t>(u)] = m_next[static_cast<size_t>(m_cursor[static_cast<size_t>(u)])];
        }
    }
}

std::vector<uint8_t> FlowGraph::sourceSide(int source) const
{
    std::vector<uint8_t> visited(m_head.size(), 0);
    std::vector<int> stack { source };
    visited[static_cast<size_t>(source)] = 1;
    while (!stack.empty()) {
        const int u = stack.back();
        stack.pop_back();
        for (int e = m_head[static_cast<size_t>(u)]; e != -1; e = m_next[static_cast<size_t>(e)]) {
            const int to = m_to[static_cast<size_t>(e)];
            if (m_capacity[static_cast<size_t>(e)] > kEpsilon && !visited[static_cast<size_t>(to)]) {
                visited[static_cast<size_t>(to)] = 1;
                stack.push_back(to);
            }
        }
    }
    return visited;
}

} // namespace kivrel::erase
