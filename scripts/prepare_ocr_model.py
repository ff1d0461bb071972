#!/usr/bin/python3
"""Rewrites an OCR model's scalar affine steps into its convolutions.

    prepare_ocr_model.py IN.onnx OUT.onnx

The detection and recognition networks follow most convolutions with a
learned scalar scale and shift (x * s + t), and write hard-swish as four
element-wise nodes. ONNX Runtime runs convolutions on CPU in a blocked channel
layout and leaves it, with a reorder out and back in, for every scalar
multiply or add; in the recognition network those nodes and reorders took
about 40 % of the time. This script computes the same function with fewer
nodes:

  Conv -> Mul(s) -> Add(t)          the conv's weights times s, bias s*b + t
  x -> Add(3) -> Clip(0, 6) -> Mul(x) -> Div(6)
                                    x * HardSigmoid(x; 1/6, 1/2)
  Mul(s) -> Add(t) -> Conv          s folded into the weights; t into the bias
                                    when the conv has no padding, else kept as
                                    a per-channel 1x1 conv (weight 1, bias t/s)
                                    so that padded borders still see zeros

Every rewrite is exact up to float rounding; nodes that do not match a
pattern are left as they are. The result is checked with onnx.checker and
written through a temporary file, so OUT is either complete or untouched.
Needs Debian's python3-onnx and python3-numpy.
"""

import os
import sys

import numpy as np
import onnx
from onnx import helper, numpy_helper


REMOVED = "__removed__"


class Graph:
    def __init__(self, model):
        self.model = model
        self.graph = model.graph
        self.values = {}
        for node in self.graph.node:
            if node.op_type == "Constant" and node.attribute and node.attribute[0].name == "value":
                self.values[node.output[0]] = numpy_helper.to_array(node.attribute[0].t)
        for init in self.graph.initializer:
            self.values[init.name] = numpy_helper.to_array(init)
        self.added = []
        self.serial = 0
        self.index()

    def index(self):
        self.consumers = {}
        self.producer = {}
        for node in self.live():
            for name in node.input:
                self.consumers.setdefault(name, []).append(node)
            for name in node.output:
                self.producer[name] = node
        self.outputs = {o.name for o in self.graph.output}

    def live(self):
        return [n for n in self.graph.node if n.op_type != REMOVED]

    def scalar(self, name):
        value = self.values.get(name)
        if value is None or value.size != 1 or value.dtype != np.float32:
            return None
        return float(value.ravel()[0])

    def sole_consumer(self, name, op_type):
        users = self.consumers.get(name, [])
        if len(users) != 1 or name in self.outputs or users[0].op_type != op_type:
            return None
        return users[0]

    def scalar_operand(self, node, name):
        """The scalar on the other input of a binary node whose one input is name."""
        if len(node.input) != 2 or name not in node.input:
            return None
        other = node.input[1] if node.input[0] == name else node.input[0]
        return self.scalar(other)

    def constant(self, array, hint):
        self.serial += 1
        name = f"{hint}__prepared{self.serial}"
        self.added.append(numpy_helper.from_array(np.ascontiguousarray(array, dtype=np.float32), name))
        self.values[name] = array.astype(np.float32)
        return name

    def remove(self, *nodes):
        # Marked on the message itself: the Python wrappers of repeated
        # protobuf fields are not stable objects to keep in a set.
        for node in nodes:
            node.op_type = REMOVED


def attribute(node, name, default):
    for a in node.attribute:
        if a.name == name:
            return helper.get_attribute_value(a)
    return default


def conv_weights(g, conv):
    if len(conv.input) < 2 or conv.input[1] not in g.values:
        return None, None
    weights = g.values[conv.input[1]].astype(np.float32)
    if weights.ndim != 4:
        return None, None
    if len(conv.input) > 2 and conv.input[2]:
        if conv.input[2] not in g.values:
            return None, None
        bias = g.values[conv.input[2]].astype(np.float32)
    else:
        bias = np.zeros(weights.shape[0], np.float32)
    return weights, bias


def set_conv(g, conv, data, weights, bias):
    hint = conv.name or conv.output[0]
    weights_name = g.constant(weights, hint)
    bias_name = g.constant(bias, hint)
    del conv.input[:]
    conv.input.extend([data, weights_name, bias_name])


def fold_output_affine(g):
    """Conv -> Mul(s) -> Add(t) becomes one conv."""
    count = 0
    for conv in [n for n in g.live() if n.op_type == "Conv"]:
        y = conv.output[0]
        mul = g.sole_consumer(y, "Mul")
        s = g.scalar_operand(mul, y) if mul is not None else None
        if s is None:
            continue
        add = g.sole_consumer(mul.output[0], "Add")
        t = g.scalar_operand(add, mul.output[0]) if add is not None else None
        if t is None:
            continue
        weights, bias = conv_weights(g, conv)
        if weights is None:
            continue
        set_conv(g, conv, conv.input[0], weights * s, bias * s + t)
        conv.output[0] = add.output[0]
        g.remove(mul, add)
        count += 1
    g.index()
    return count


def clip_bounds(g, clip):
    if len(clip.input) >= 3:
        return g.scalar(clip.input[1]), g.scalar(clip.input[2])
    return attribute(clip, "min", None), attribute(clip, "max", None)


def fold_hard_swish(g):
    """x * Clip(x + 3, 0, 6) / 6 becomes x * HardSigmoid(x)."""
    count = 0
    for add in [n for n in g.live() if n.op_type == "Add" and len(n.input) == 2]:
        if g.scalar(add.input[1]) == 3.0:
            x = add.input[0]
        elif g.scalar(add.input[0]) == 3.0:
            x = add.input[1]
        else:
            continue
        clip = g.sole_consumer(add.output[0], "Clip")
        if clip is None or clip_bounds(g, clip) != (0.0, 6.0):
            continue
        mul = g.sole_consumer(clip.output[0], "Mul")
        if mul is None or sorted(mul.input) != sorted([x, clip.output[0]]):
            continue
        div = g.sole_consumer(mul.output[0], "Div")
        if div is None or div.input[0] != mul.output[0] or g.scalar(div.input[1]) != 6.0:
            continue
        gate = helper.make_node("HardSigmoid", [x], [clip.output[0]], alpha=1.0 / 6.0, beta=0.5,
                                name=(add.name or x) + "_gate")
        add.CopyFrom(gate)
        del mul.input[:]
        mul.input.extend([x, clip.output[0]])
        mul.output[0] = div.output[0]
        g.remove(clip, div)
        count += 1
    g.index()
    return count


def fold_input_affine(g):
    """Mul(s) -> Add(t) -> Conv: s goes into the weights, t into the bias or a 1x1 per-channel conv."""
    folded = shifted = 0
    for conv in [n for n in g.live() if n.op_type == "Conv"]:
        add = g.producer.get(conv.input[0])
        if add is None or add.op_type != "Add" or g.sole_consumer(add.output[0], "Conv") is not conv:
            continue
        mul = None
        for name in add.input:
            node = g.producer.get(name)
            if node is not None and node.op_type == "Mul" and g.sole_consumer(name, "Add") is add:
                mul = node
        if mul is None:
            continue
        t = g.scalar_operand(add, mul.output[0])
        if t is None or len(mul.input) != 2:
            continue
        if g.scalar(mul.input[0]) is not None:
            s, h = g.scalar(mul.input[0]), mul.input[1]
        elif g.scalar(mul.input[1]) is not None:
            s, h = g.scalar(mul.input[1]), mul.input[0]
        else:
            continue
        if s == 0.0:
            continue
        weights, bias = conv_weights(g, conv)
        if weights is None:
            continue
        pads = attribute(conv, "pads", [0, 0, 0, 0])
        auto_pad = attribute(conv, "auto_pad", b"NOTSET")
        if all(p == 0 for p in pads) and auto_pad in (b"NOTSET", b"VALID", "NOTSET", "VALID"):
            set_conv(g, conv, h, weights * s, bias + t * weights.sum(axis=(1, 2, 3)))
            g.remove(mul, add)
            folded += 1
        else:
            channels = weights.shape[1] * attribute(conv, "group", 1)
            shift = helper.make_node(
                "Conv", [h, g.constant(np.ones((channels, 1, 1, 1)), add.output[0]),
                         g.constant(np.full(channels, t / s), add.output[0])],
                [add.output[0]], group=channels, kernel_shape=[1, 1], name=(add.name or h) + "_shift")
            add.CopyFrom(shift)
            set_conv(g, conv, add.output[0], weights * s, bias)
            g.remove(mul)
            shifted += 1
    g.index()
    return folded, shifted


def prune(g):
    graph = g.graph
    live = g.live()
    used = {name for node in live for name in node.input} | g.outputs
    live = [n for n in live if not (n.op_type == "Constant" and n.output[0] not in used)]
    del graph.node[:]
    graph.node.extend(live)
    graph.initializer.extend(g.added)
    kept = [i for i in graph.initializer if i.name in used]
    del graph.initializer[:]
    graph.initializer.extend(kept)


def prepare(source, target):
    model = onnx.load(source)
    g = Graph(model)
    output_affine = fold_output_affine(g)
    hard_swish = fold_hard_swish(g)
    folded, shifted = fold_input_affine(g)
    prune(g)
    onnx.checker.check_model(model)
    temporary = target + ".tmp"
    try:
        onnx.save(model, temporary)
        os.replace(temporary, target)
    finally:
        if os.path.exists(temporary):
            os.unlink(temporary)
    print(f"{os.path.basename(os.path.dirname(target)) or target}: {output_affine} output affines, "
          f"{hard_swish} hard-swishes, {folded} input affines folded, {shifted} kept as shifts")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: prepare_ocr_model.py IN.onnx OUT.onnx")
    prepare(sys.argv[1], sys.argv[2])
