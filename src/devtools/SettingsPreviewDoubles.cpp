#include "devtools/SettingsPreviewDoubles.h"

#include "settings/SettingsWindow.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

namespace kivrel::devtools {

QList<cloud::CloudItem> PreviewCloud::items() const
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<cloud::CloudItem> items;
    const auto add
        = [&](const QString& name, qint64 size, const QString& contentType, int expiryDays, bool shared) {
              cloud::CloudItem item;
              item.id = name;
              item.name = name;
              item.contentType = contentType;
              item.size = size;
              item.createdAt = now;
              if (shared) {
                  item.shareUrl = QStringLiteral("https://share.kivrel.example/s/demo");
                  if (expiryDays > 0)
                      item.shareExpiresAt = now.addDays(expiryDays);
              }
              items.append(item);
          };
    add(QStringLiteral("Kivrel 2026-10-14 15.20.31.png"), 389120, QStringLiteral("image/png"), 7, true);
    add(QStringLiteral("Kivrel 录屏 2026-10-14 14.02.10.mp4"), 44040192, QStringLiteral("video/mp4"), 0,
        true);
    add(QStringLiteral("设计稿评审.png"), 1228800, QStringLiteral("image/png"), 0, false);
    return items;
}

QString PreviewAccount::email() const
{
    return QStringLiteral("demo.user@kivrel.example");
}

QString PreviewAccount::name() const
{
    return QStringLiteral("Demo User");
}

QImage PreviewAccount::avatar() const
{
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 128, 128);
    gradient.setColorAt(0, QColor(255, 140, 0));
    gradient.setColorAt(1, QColor(249, 52, 66));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QRectF(40, 28, 48, 48));
    painter.drawEllipse(QRectF(24, 84, 80, 60));
    painter.end();
    return image;
}

account::CloudStatus PreviewAccount::cloudStatus() const
{
    account::CloudStatus status;
    status.state = account::CloudStatus::Active;
    status.entitled = true;
    status.readOnly = false;
    status.renewsAt = QDateTime::currentDateTime().addDays(22);
    status.quotaBytes = 53687091200;
    status.usedBytes = 0;
    return status;
}

QHash<QString, QString> previewHotkeyStatus()
{
    return { { QStringLiteral("pin"), QStringLiteral("已被其它应用占用") },
        { QStringLiteral("history"), QStringLiteral("与「截图」冲突") } };
}

void dressSettingsPreview(ui::SettingsWindow* window, PreviewCloud* cloud, PreviewAccount* account,
    platform::IPermissions* permissions)
{
    window->setCloudService(cloud);
    window->setPermissions(permissions);
    window->setHotkeyStatus(previewHotkeyStatus());
    window->setAccountService(account);
}

} // namespace kivrel::devtools
