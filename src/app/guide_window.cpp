// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guide_window.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace nalvor {

namespace {

// Qt's Markdown gives its headings no names: each is named here as a link names it.
void NameTheHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1) {
            continue;
        }
        const QString name = HeadingAnchor(block.text());
        // A document named already is left as it is: a change would lay it out again, and the
        // page would lose the place that a link has just scrolled to.
        if (block.begin().fragment().charFormat().anchorNames().contains(name)) {
            continue;
        }
        QTextCursor heading(block);
        heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat named;
        named.setAnchor(true);
        named.setAnchorNames({ name });
        heading.mergeCharFormat(named);
    }
}

QTextBlock HeadingNamed(const QTextDocument& document, const QString& name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && HeadingAnchor(block.text()) == name) {
            return block;
        }
    }
    return {};
}

// The document's first heading, its title.
QString FirstHeading(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            return block.text();
        }
    }
    return {};
}

class GuideBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

protected:
    // Every document it loads has its headings named, the guide again after the way back
    // included. A link to a section then shows that section's heading at the top, where Qt
    // found no name in a document loaded afresh, with the text cursor on it: the cursor that
    // the click left on the link would bring the page back to the link.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override
    {
        QTextBrowser::doSetSource(name, type);
        NameTheHeadings(*document());
        if (name.hasFragment()) {
            const QTextBlock heading = HeadingNamed(*document(), name.fragment());
            if (heading.isValid()) {
                setTextCursor(QTextCursor(heading));
            }
            scrollToAnchor(name.fragment());
        }
    }
};

} // namespace

GuideWindow::GuideWindow(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new GuideBrowser(this))
{
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    setWindowTitle(FirstHeading(*m_browser->document()));
    resize(760, 600);
}

QString HeadingAnchor(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c == QLatin1Char(' ')) {
            anchor += QLatin1Char('-');
        } else if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) {
            anchor += c;
        }
    }
    return anchor;
}

} // namespace nalvor
