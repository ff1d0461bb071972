#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

namespace kivrel::ui {

// Renders step thumbnails, and decodes the picture the canvas shows next,
// on worker threads: the step image with its
// annotations drawn in, scaled to 240 px wide. The caller takes the
// annotation texts on the GUI thread and hands over either the decoded
// image or the file to read. Results arrive on the GUI thread with the
// generation they were asked under, so that the owner drops those of a
// guide it has closed since.
class StepThumbnailer : public QObject {
    Q_OBJECT

public:
    static constexpr int kThumbWidth = 240;

    struct Job {
        quint64 generation = 0;
        QString id;
        QImage image; // used when not null
        QString dir; // otherwise the image file `name` of guide folder `dir`,
        QString name; // read on the worker
        QString annotations;
        QString sequence;
    };

    explicit StepThumbnailer(QObject* parent = nullptr);
    // Drops the waiting jobs and waits for the running ones.
    ~StepThumbnailer() override;

    void render(Job job);
    // Decodes the step picture the canvas is to show, on a thread of its
    // own so that it does not wait behind the thumbnails; the result comes
    // with `generation` and `name` through `loaded`, converted for painting.
    void load(quint64 generation, const QString& dir, const QString& name);
    // Jobs handed over and not yet reported.
    int pending() const { return m_pending; }
    int maxThreads() const { return m_pool.maxThreadCount(); }

    // The thumbnail picture of one step; null when nothing can be drawn.
    static QImage renderThumb(const QImage& image, const QString& annotations, const QString& sequence);
    // A rendered step picture scaled to the thumbnail width, smoothly.
    static QImage scaledThumb(const QImage& image);
    // The picture in the premultiplied format the canvas paints; an opaque
    // RGB32 picture is relabelled without a copy.
    static QImage paintReady(QImage image);

Q_SIGNALS:
    void rendered(quint64 generation, const QString& id, const QImage& thumb);
    void loaded(quint64 generation, const QString& name, const QImage& image);

private:
    QThreadPool m_pool;
    QThreadPool m_canvasPool;
    int m_pending = 0;
};

} // namespace kivrel::ui
