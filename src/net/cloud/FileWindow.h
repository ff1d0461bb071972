#pragma once

#include <QIODevice>

class QFile;

namespace kivrel::net {

// A read-only device over `length` bytes of an open file from `start`, read
// straight from the file as they are sent, so a part of a large upload is
// never held in memory. Seekable, so a request sent again starts over. A
// file that ends before the window does makes reading fail and shortfall()
// true.
class FileWindow : public QIODevice {
public:
    FileWindow(QFile* file, qint64 start, qint64 length, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }
    bool shortfall() const { return m_shortfall; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile* m_file;
    qint64 m_start;
    qint64 m_length;
    bool m_shortfall = false;
};

} // namespace kivrel::net
