#pragma once

// Writes one-operator ONNX models, to give the engine models whose outputs
// have the shapes a broken or unexpected model file would give.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kivrel::ocr::testing {

struct OnnxAttribute {
    const char* name = "";
    std::vector<int64_t> ints; // written as one int when single is true
    bool single = false;
};

struct TinyModel {
    const char* op = "Identity";
    std::vector<OnnxAttribute> attributes;
    bool int64Input = false; // declare the input as int64, so feeding floats fails
};

// A model with input "x" of shape {1, 3, h, w} (h and w free) and output "y".
QByteArray tinyOnnxModel(const TinyModel& model);
bool writeTinyOnnxModel(const QString& path, const TinyModel& model);

} // namespace kivrel::ocr::testing
