#pragma once

// A text-recognition model folder the engine finds but cannot load: both
// model files are there, empty. Point KIVREL_OCR_MODELS at root() to run
// without recognition.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace kivrel::test {

class UnloadableOcrModels {
public:
    UnloadableOcrModels()
    {
        if (!m_dir.isValid())
            return;
        for (const char* file :
            { "PP-OCRv6_tiny_det_onnx/inference.onnx", "PP-OCRv6_tiny_rec_onnx/inference.onnx" }) {
            const QString path = m_dir.filePath(QString::fromLatin1(file));
            QFile empty(path);
            if (!QDir().mkpath(QFileInfo(path).path()) || !empty.open(QIODevice::WriteOnly))
                return;
        }
        m_valid = true;
    }

    bool isValid() const { return m_valid; }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace kivrel::test
