#include "TinyOnnx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kivrel::ocr::testing {

namespace {

// The few protobuf encodings an ONNX model needs.
class Message {
public:
    Message& varint(int field, uint64_t value)
    {
        key(field, 0);
        raw(value);
        return *this;
    }
    Message& bytes(int field, const QByteArray& value)
    {
        key(field, 2);
        raw(uint64_t(value.size()));
        m_data += value;
        return *this;
    }
    Message& text(int field, const char* value) { return bytes(field, QByteArray(value)); }
    Message& message(int field, const Message& value) { return bytes(field, value.m_data); }
    const QByteArray& data() const { return m_data; }

private:
    void key(int field, int wireType) { raw(uint64_t(field) << 3 | uint64_t(wireType)); }
    void raw(uint64_t value)
    {
        while (value >= 0x80) {
            m_data += char((value & 0x7f) | 0x80);
            value >>= 7;
        }
        m_data += char(value);
    }
    QByteArray m_data;
};

constexpr int kFloat = 1;
constexpr int kInt64 = 7;

Message valueInfo(const char* name, int elementType, bool withShape)
{
    Message tensor;
    tensor.varint(1, uint64_t(elementType));
    if (withShape) {
        Message shape;
        shape.message(1, Message().varint(1, 1));
        shape.message(1, Message().varint(1, 3));
        shape.message(1, Message().text(2, "h"));
        shape.message(1, Message().text(2, "w"));
        tensor.message(2, shape);
    }
    return Message().text(1, name).message(2, Message().message(1, tensor));
}

} // namespace

QByteArray tinyOnnxModel(const TinyModel& model)
{
    Message node;
    node.text(1, "x").text(2, "y").text(3, "op").text(4, model.op);
    for (const OnnxAttribute& attribute : model.attributes) {
        Message a;
        a.text(1, attribute.name);
        if (attribute.single) {
            a.varint(20, 2).varint(3, uint64_t(attribute.ints.front())); // INT
        } else {
            a.varint(20, 7); // INTS
            for (int64_t v : attribute.ints)
                a.varint(8, uint64_t(v));
        }
        node.message(5, a);
    }
    Message graph;
    graph.message(1, node).text(2, "tiny");
    graph.message(11, valueInfo("x", model.int64Input ? kInt64 : kFloat, true));
    graph.message(12, valueInfo("y", model.int64Input ? kInt64 : kFloat, false));
    Message result;
    result.varint(1, 4)
        .text(2, "kivrel-tests")
        .message(7, graph)
        .message(8, Message().text(1, "").varint(2, 9));
    return result.data();
}

bool writeTinyOnnxModel(const QString& path, const TinyModel& model)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QByteArray data = tinyOnnxModel(model);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace kivrel::ocr::testing
