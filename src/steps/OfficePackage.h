#pragma once

// What the DOCX, PPTX and SCORM writers share: the archive that only takes
// the target's place once it is complete, the namespaces and relationship
// types of Office Open XML, the parts every such package holds, and the
// PNG encoding of all pictures at once.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QColor;

namespace kivrel {
class ZipStoreWriter;
}

namespace kivrel::steps::exportdetail {

// A ZIP archive of stored entries written to a temporary file beside the
// target (readable by the owner only while it grows); commit() finishes it
// and renames it over the target. An archive that is not committed is
// removed, so a failed export leaves the previous file as it was.
class PackageFile {
public:
    explicit PackageFile(const QString& path);
    ~PackageFile();
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

    // The temporary is open and no write has failed.
    bool isOpen() const;
    // Appends one entry; false once a write has failed.
    bool add(const QString& name, const QByteArray& data);
    // Writes the central directory, forces the file to the disk and puts it
    // in the target's place with the target's permissions (a new file gets
    // the usual ones). False with the reason in *error.
    bool commit(QString* error);
    // The reason of the first failure; empty while nothing has failed.
    QString error() const;

private:
    QString m_path;
    QString m_temporary;
    std::unique_ptr<ZipStoreWriter> m_zip;
    QString m_error;
    unsigned int m_finalMode = 0644;
    bool m_created = false;
};

// A failed call's reason stored through `error` when it is not null; false.
bool failWith(QString* error, const QString& reason);

namespace ooxml {

inline constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr char kRelationshipsNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kContentTypesNs[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kOfficeRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kDrawingNs[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr char kPictureNs[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr char kWordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kWordDrawingNs[]
    = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr char kPresentationNs[] = "http://schemas.openxmlformats.org/presentationml/2006/main";

struct Relationship {
    QString id;
    QString type; // the last segment of the relationship type, such as "image"
    QString target;
};

// A relationship part: the declaration and one Relationship per entry.
QByteArray relationshipsPart(const QList<Relationship>& relationships);
// "[Content_Types].xml": the defaults for rels, xml and png, then one
// Override per (part name, content type) pair in order.
QByteArray contentTypesPart(const QList<std::pair<QString, QString>>& overrides);
// A colour as six upper-case hexadecimal digits ("E67E00").
QString hex(const QColor& color);
// The accent colour as hex(); "007DFF" when it is not valid.
QString accentText(const QColor& accent);

} // namespace ooxml

// pngBytes() of every (image, maximum width) pair, encoded in parallel; null
// images give empty bytes. The bytes are those of one-by-one encoding.
// Once `cancel` holds true the rest stay empty.
QList<QByteArray> encodePngs(
    const QList<std::pair<QImage, int>>& images, const std::atomic<bool>* cancel = nullptr);

} // namespace kivrel::steps::exportdetail
