#pragma once

#include "ocr/OcrEngine.h"
#include "ocr/OcrResult.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace kivrel::ocr {

// Offline text recognition with a two-model PP-OCR pipeline over ONNX
// Runtime: a detection model finds text lines, a recognition model reads each
// line, and the recognition model's character list turns classes into text.
// load, isLoaded and recognize are serialised by one mutex, so the engine may
// be called from any thread. It lives in the shared library
// kivrel_ocr_engine (see OcrEngine.h); the static helpers do not need it.
class PpOcrEngine : public OcrEngine {
public:
    PpOcrEngine();
    ~PpOcrEngine() override;
    PpOcrEngine(const PpOcrEngine&) = delete;
    PpOcrEngine& operator=(const PpOcrEngine&) = delete;

    // Text recognition is part of every build.
    static bool isAvailable();
    // The first usable model folder: KIVREL_OCR_MODELS, then
    // ../share/kivrel/models/ocr beside the executable, then models/ocr in the
    // executable's folder or one of its nine nearest ancestors, then the
    // application data folder. Folders another user could have planted or
    // could change are skipped. Empty when there is none.
    static QString findModelRoot();
    // Whether both model files exist below root.
    static bool hasModelFiles(const QString& root);
    // The entries under "character_dict:" of an inference.yml text.
    static QStringList parseCharacterDict(const QByteArray& yaml);
    static QString unquoteYamlScalar(const QString& text);
    // Intra-op threads of each inference: 4, or fewer when the process may
    // run on fewer processors (more threads than processors spin against
    // each other: a 1080p page took 4x as long on two).
    static int inferenceThreadCount();

    // Loads both models and the dictionary from root; a loaded engine stays
    // loaded and returns true at once.
    bool load(const QString& root, QString* error) override;
    bool isLoaded() const override;
    OcrResult recognize(const QImage& image) override;
    void stop() override;

    // The size of the loaded dictionary: the list plus the blank and a space.
    int dictionarySize() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kivrel::ocr
