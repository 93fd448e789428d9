#pragma once
// A small picture file for the tests that paint pictures.

#include <QImage>
#include <QTemporaryDir>

inline QString writePictureFile(const QTemporaryDir &dir, const QString &name)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString file = dir.filePath(name);
    return image.save(file) ? file : QString();
}
