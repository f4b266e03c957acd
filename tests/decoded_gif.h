// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <string>
#include <vector>

namespace nalvor::test {

// The frames of a GIF, each as a viewer shows it, drawn over the frames before; with delays,
// each frame's delay in milliseconds as Qt's reader gives it.
inline std::vector<QImage> DecodedGif(const std::string& bytes, std::vector<int>* delays = nullptr)
{
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    QImage frame;
    while (reader.read(&frame)) {
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        if (delays != nullptr) {
            delays->push_back(reader.nextImageDelay());
        }
    }
    return frames;
}

} // namespace nalvor::test
