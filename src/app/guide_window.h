// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace nalvor {

// The user's guide in a window of the program itself, so that it opens without a desktop's
// viewer: Qt draws the Markdown, finds its pictures beside it and follows its links between
// sections; a link to the web goes to the desktop's browser.
class GuideWindow : public QWidget
{
    Q_OBJECT

public:
    GuideWindow(const QString& path, QWidget* parent);

    QTextBrowser& Browser() const { return *m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
};

// The name a link gives a heading, as the forges make it: lower case, the spaces turned into
// hyphens, every mark that is neither a letter, a digit, a hyphen nor an underscore left out.
QString HeadingAnchor(const QString& heading);

} // namespace nalvor
