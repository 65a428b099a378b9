/*
 * Builds the help window as a row of three text-only buttons above a text browser that shows the
 * pages. Back and forward follow the browser's history and are enabled only while the browser
 * reports a page in that direction. Contents shows the page given to the constructor. ShowPage and
 * CurrentPage set and read the browser's source.
 */
#include "platform/gui/HelpWindow.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {
namespace {

QToolButton *NewButton(QWidget *Parent, const QString &Caption)
{
    // The '&' in each caption makes the following letter the button's Alt shortcut.
    auto *button = new QToolButton(Parent);
    button->setText(Caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

} // namespace

THelpWindow::THelpWindow(const QUrl &Contents) : QWidget(nullptr, Qt::Window), FContents(Contents)
{
    setWindowTitle(HelpCaption);
    btnBack = NewButton(this, QStringLiteral("&Wstecz"));
    btnForward = NewButton(this, QStringLiteral("&Dalej"));
    btnContents = NewButton(this, QStringLiteral("&Spis treści"));
    Browser = new QTextBrowser(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addWidget(btnForward);
    buttons->addWidget(btnContents);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(Browser, 1);

    // Both start disabled because the browser has no history yet; the connections below then
    // enable them from the browser's signals.
    btnBack->setEnabled(false);
    btnForward->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, btnBack, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, btnForward, &QWidget::setEnabled);
    connect(btnBack, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(btnForward, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(btnContents, &QToolButton::clicked, this, [this] { ShowPage(FContents); });
    // Esc closes the window, wherever its focus is.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    const QFontMetrics metrics(font());
    // Opens about 100 average characters wide and 40 lines high in the window's own font.
    resize(metrics.averageCharWidth() * 100, metrics.height() * 40);
}

void THelpWindow::ShowPage(const QUrl &Page)
{
    // The page is loaded as HTML whatever its file name ends in.
    Browser->setSource(Page, QTextDocument::HtmlResource);
}

QUrl THelpWindow::CurrentPage() const
{
    return Browser->source();
}

} // namespace platform
