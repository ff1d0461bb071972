#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivrel::erase {

// A flow network with float capacities, edges stored in pairs (edge e and
// its reverse e ^ 1). Maximum flow by Dinic's algorithm; the minimum cut is
// read off as the nodes still reachable from the source.
class FlowGraph {
public:
    explicit FlowGraph(int nodes);

    // Adds u->v with `capacity` and v->u with `reverseCapacity`.
    void addEdge(int u, int v, float capacity, float reverseCapacity);
    void maxFlow(int source, int sink);
    // 1 for each node reachable from the source over unsaturated edges.
    std::vector<uint8_t> sourceSide(int source) const;

    int nodeCount() const { return static_cast<int>(m_head.size()); }
    int edgeCount() const { return static_cast<int>(m_to.size()); }
    float residual(int edge) const { return m_capacity[static_cast<size_t>(edge)]; }

private:
    std::vector<int> m_head;
    std::vector<int> m_next;
    std::vector<int> m_to;
    std::vector<int> m_level;
    std::vector<int> m_cursor;
    std::vector<float> m_capacity;
};

} // namespace kivrel::erase
