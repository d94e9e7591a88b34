// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/Popisek.h"

#include "core/DataPaths.h"
#include "core/jestring.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace jaderna {

namespace {

namespace fs = std::filesystem;

constexpr int kTextNapoveda = 835; // "Nápověda" / "Help" / "Hilfe"
constexpr int kTextZavrit = 2;     // "Zavřít" / "Close" / "Schließen"
// Only topic ids in this range look for their own page; any other id opens the contents page.
constexpr int kPrvniPopisek = 151; // caption ids of the scheme
constexpr int kPosledniPopisek = 179;

// Words of the window that the string table does not hold, by language.
struct SlovaOkna {
    const char* zpet;
    const char* vpred;
    const char* obsah;
    const char* chybi;   // %1: the file that could not be found
};

// Indexed by language number; Slova uses entry 0 for any number past the end, so language 5 gets
// the first set of words.
constexpr std::array<SlovaOkna, 3> kSlova{{
    {"◀ Zpět", "Vpřed ▶", "Obsah",
     "Nápověda v češtině se nenašla.<br>Chybí soubor <tt>%1</tt>."},
    {"◀ Back", "Forward ▶", "Contents",
     "The English help could not be found.<br>The file <tt>%1</tt> is missing."},
    {"◀ Zurück", "Vor ▶", "Inhalt",
     "Die deutsche Hilfe wurde nicht gefunden.<br>Die Datei <tt>%1</tt> fehlt."},
}};

const SlovaOkna& Slova(std::uint8_t jazyk)
{
    return kSlova[jazyk < kSlova.size() ? jazyk : 0];
}

QString Text(std::uint8_t jazyk, int id)
{
    return QString::fromStdString(LangStr(jazyk, id));
}

QString TopicFile(int id)
{
    // For example, id 160 names the file topic160.html in the language folder.
    return QStringLiteral("topic%1.html").arg(id);
}

const QString kContentsFile = QStringLiteral("index.html");

} // namespace

TPopisek::TPopisek(QWidget* parent)
    : QWidget(parent)
    , root_(NajdiDataProgramu("help"))
{
    setObjectName(QStringLiteral("Popisek"));
    setGeometry(kLeft, kTop, kWidth, kHeight);
    setAutoFillBackground(true);
    // Strong focus lets the window receive key presses, so keyPressEvent can handle Escape and
    // stop keys from going further.
    setFocusPolicy(Qt::StrongFocus);

    // Title strip: the word for help and the page title, and the close button.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Pruh"));
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, QColor(0, 0, 128));
    stripPalette.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(stripPalette);

    title_ = new QLabel(strip);
    title_->setObjectName(QStringLiteral("Titulek"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);

    close_ = new QToolButton(strip);
    close_->setObjectName(QStringLiteral("Zavrit"));
    close_->setText(QStringLiteral("✕"));
    // The buttons take no focus, so clicking them leaves the keyboard focus in the page.
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setCursor(Qt::PointingHandCursor);

    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(6, 2, 2, 2);
    stripLayout->addWidget(title_, 1);
    stripLayout->addWidget(close_);

    // Navigation buttons.
    back_ = new QToolButton(this);
    back_->setObjectName(QStringLiteral("Zpet"));
    forward_ = new QToolButton(this);
    forward_->setObjectName(QStringLiteral("Vpred"));
    contents_ = new QToolButton(this);
    contents_->setObjectName(QStringLiteral("Obsah"));
    for (QToolButton* b : {back_, forward_, contents_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // Both stay disabled until the browser reports history through the backwardAvailable and
    // forwardAvailable connections below.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addSpacing(12);
    buttons->addWidget(contents_);
    buttons->addStretch(1);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("Prohlizec"));
    // Links open inside the browser itself and are not handed to the system.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    QPalette pagePalette = browser_->palette();
    pagePalette.setColor(QPalette::Base, QColor(255, 255, 248));
    pagePalette.setColor(QPalette::Text, Qt::black);
    browser_->setPalette(pagePalette);
    browser_->document()->setDocumentMargin(10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(strip);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(close_, &QToolButton::clicked, this, &TPopisek::CloseHelp);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, &TPopisek::OpenContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // Following a link changes the source, so the title keeps up with navigation inside the pages.
    connect(browser_, &QTextBrowser::sourceChanged, this, &TPopisek::UpdateTitle);

    UpdateTexts();
    hide();
}

void TPopisek::SetHelpRoot(const std::filesystem::path& root)
{
    root_ = root;
    if (isVisible()) {
        // While the missing message is shown there is no page to keep, so the contents page is
        // tried; otherwise the same file name is looked up under the new root.
        const QString file = missing_ ? kContentsFile : CurrentPage().fileName();
        // Fallback order: the same page, then the contents page, then the missing message.
        if (!ShowFile(file) && !ShowFile(kContentsFile)) {
            ShowMissing();
        }
        browser_->clearHistory(); // the pages walked belong to the old root
    }
}

void TPopisek::SetLanguage(std::uint8_t jazyk)
{
    // An out-of-range language becomes 0, as in Slova, so the equality test below compares the
    // index that is actually used.
    if (jazyk >= kSlova.size()) {
        jazyk = 0;
    }
    if (jazyk == jazyk_) {
        return;
    }
    // Only the file name is kept, so the same page is then looked up in the new language's folder.
    const QString file = missing_ ? kContentsFile : CurrentPage().fileName();
    jazyk_ = jazyk;
    UpdateTexts();
    // While the window is hidden nothing is loaded now; the next OpenContents or OpenTopic reads
    // from the new language folder.
    if (isVisible()) {
        // The same page in the other language; the history belongs to the old one.
        if (!ShowFile(file) && !ShowFile(kContentsFile)) {
            ShowMissing();
        }
        browser_->clearHistory();
    }
}

void TPopisek::OpenContents()
{
    if (!ShowFile(kContentsFile)) {
        ShowMissing();
    }
    Present();
}

void TPopisek::OpenTopic(int id)
{
    const bool known = id >= kPrvniPopisek && id <= kPosledniPopisek;
    // A known id whose file is absent falls back to the contents page just as an unknown id does;
    // only when contents is absent too does the missing message appear.
    if (!(known && ShowFile(TopicFile(id))) && !ShowFile(kContentsFile)) {
        ShowMissing();
    }
    Present();
}

void TPopisek::CloseHelp()
{
    // Focus is handed back only when it was inside the help, so closing the help does not pull
    // focus away from another widget.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus && previousFocus_) {
        previousFocus_->setFocus(Qt::OtherFocusReason);
    }
}

QUrl TPopisek::CurrentPage() const
{
    // An empty URL yields an empty file name, which ShowFile rejects.
    return missing_ ? QUrl() : browser_->source();
}

void TPopisek::keyPressEvent(QKeyEvent* event)
{
    // Keys that the page did not use stay here: typing in the help must not
    // move a valve on the scheme.
    if (event->key() == Qt::Key_Escape) {
        CloseHelp();
    }
    event->accept();
}

void TPopisek::paintEvent(QPaintEvent*)
{
    // A raised frame around the window, as the console's other windows have.
    QPainter p(this);
    const QRect r = rect();
    // Light on the top and left edges and Shadow and Dark on the bottom and right edges make the
    // frame look raised.
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

std::filesystem::path TPopisek::LanguageFolder() const
{
    return root_ / KodJazyka(jazyk_); // the help set of a language is named by its code
}

bool TPopisek::ShowFile(const QString& file)
{
    const fs::path path = LanguageFolder() / file.toStdString();
    std::error_code ec;
    // An empty name would point at the folder itself, so it is rejected; the error_code overload
    // makes a failing filesystem query return false instead of throwing.
    if (file.isEmpty() || !fs::is_regular_file(path, ec)) {
        return false;
    }
    // The flag is cleared before the title is updated, so the page title is shown again.
    missing_ = false;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    // When the URL is unchanged, reload reads the file anew, for example after a root change that
    // leads to the same path.
    if (browser_->source() == url) {
        browser_->reload();
    } else {
        browser_->setSource(url);
    }
    // Updating the title here also covers the reload path, where the source URL stays the same.
    UpdateTitle();
    return true;
}

void TPopisek::ShowMissing()
{
    missing_ = true;
    // History is cleared so that Back cannot return to a page of the earlier setting while the
    // message is shown.
    browser_->clearHistory();
    const fs::path path = LanguageFolder() / kContentsFile.toStdString();
    // The path is HTML-escaped because it is inserted into markup that setHtml renders.
    const QString text = QString::fromUtf8(Slova(jazyk_).chybi)
                             .arg(QString::fromStdString(path.string()).toHtmlEscaped());
    browser_->setHtml(QStringLiteral("<p style=\"margin:24px\">%1</p>").arg(text));
    UpdateTitle();
}

void TPopisek::Present()
{
    if (!isVisible()) {
        QWidget* focus = QApplication::focusWidget();
        // Only a focus widget outside the help is remembered, because CloseHelp hides the help and
        // cannot hand focus back into it.
        previousFocus_ = isAncestorOf(focus) ? nullptr : focus;
        show();
    }
    // Raising happens even when the window is already visible, so a new topic request brings it in
    // front of the console's other windows.
    raise();
    browser_->setFocus(Qt::OtherFocusReason);
}

void TPopisek::UpdateTexts()
{
    const SlovaOkna& s = Slova(jazyk_);
    back_->setText(QString::fromUtf8(s.zpet));
    forward_->setText(QString::fromUtf8(s.vpred));
    contents_->setText(QString::fromUtf8(s.obsah));
    close_->setToolTip(Text(jazyk_, kTextZavrit));
    UpdateTitle();
}

void TPopisek::UpdateTitle()
{
    const QString napoveda = Text(jazyk_, kTextNapoveda);
    const QString page = missing_ ? QString() : browser_->documentTitle();
    // With a page titled "Pumps" the title reads the help word, a dash and "Pumps"; with no page
    // title or the missing message, it shows the help word alone.
    title_->setText(page.isEmpty() ? napoveda : napoveda + QStringLiteral(" – ") + page);
}

} // namespace jaderna
