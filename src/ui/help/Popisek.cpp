// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/help/Popisek.h"

#include "core/DataPaths.h"
#include "core/jestring.h"
#include "ui/widgets/Presun.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace jaderna {

namespace {

namespace fs = std::filesystem;

constexpr int kTextNapoveda = 835; // "Nápověda" / "Help" / "Hilfe"
constexpr int kTextZavrit = 2;     // "Zavřít" / "Close" / "Schließen"
constexpr int kPrvniPopisek = 151; // caption ids of the scheme
constexpr int kPosledniPopisek = 179;

// Words of the window that the string table does not hold, by language.
struct SlovaOkna {
    const char* zpet;
    const char* vpred;
    const char* obsah;
    const char* chybi;   // %1: the file that could not be found
};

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
    return QStringLiteral("topic%1.html").arg(id);
}

const QString kContentsFile = QStringLiteral("index.html");

} // namespace

TPopisek::TPopisek(QWidget* parent)
    : QWidget(parent)
    , root_(NajdiDataProgramu("help"))
{
    setObjectName(QStringLiteral("Popisek"));
    // A sub-window: the corner grip resizes this window within the console.
    setWindowFlags(Qt::SubWindow);
    setGeometry(kLeft, kTop, kWidth, kHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    // Title strip: the word for help and the page title, and the close button.
    auto* strip = new QWidget(this);
    strip_ = strip;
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
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    QPalette pagePalette = browser_->palette();
    pagePalette.setColor(QPalette::Base, QColor(255, 255, 248));
    pagePalette.setColor(QPalette::Text, Qt::black);
    browser_->setPalette(pagePalette);
    browser_->document()->setDocumentMargin(10);

    // The grip in the lower right corner, under the page.
    grip_ = new QSizeGrip(this);
    grip_->setObjectName(QStringLiteral("Uchop"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    bottom->addWidget(grip_, 0, Qt::AlignBottom | Qt::AlignRight);
    // Dragged, it stays where the console put it in the stacking (under the
    // control panel).
    presun_ = new TPresunOkna(*this, *strip, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(strip);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    layout->addLayout(bottom);

    connect(close_, &QToolButton::clicked, this, &TPopisek::CloseHelp);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, &TPopisek::OpenContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &TPopisek::UpdateTitle);

    UpdateTexts();
    hide();
}

void TPopisek::SetOwnWindow(bool own)
{
    if (own == isWindow())
        return;
    const bool shown = isVisible();
    // The window system gives an own window its title bar, close box and
    // frame: the strip and the grip would only repeat them.
    setWindowFlags(own ? Qt::Window : Qt::SubWindow);
    strip_->setVisible(!own);
    grip_->setVisible(!own);
    presun_->SetEnabled(!own);
    ownGeometry_.clear();
    if (!own)
        setGeometry(kLeft, kTop, kWidth, kHeight);
    if (shown)
        Present();
}

void TPopisek::PlaceBesideConsole()
{
    QWidget* konzole = parentWidget();
    if (!konzole)
        return;
    resize(kWidth, kHeight);
    const QRect vedle = konzole->window()->frameGeometry();
    QScreen* s = konzole->screen();
    const QRect plocha = s ? s->availableGeometry() : QRect();
    if (!plocha.isNull() && vedle.right() + 8 + kWidth + 16 <= plocha.right()) {
        move(vedle.right() + 8, std::max(plocha.top(), vedle.top()));
    } else {
        move(konzole->mapToGlobal(QPoint(kLeft, kTop)));
    }
}

void TPopisek::SetHelpRoot(const std::filesystem::path& root)
{
    root_ = root;
    if (isVisible()) {
        const QString file = missing_ ? kContentsFile : CurrentPage().fileName();
        if (!ShowFile(file) && !ShowFile(kContentsFile)) {
            ShowMissing();
        }
        browser_->clearHistory(); // the pages walked belong to the old root
    }
}

void TPopisek::SetLanguage(std::uint8_t jazyk)
{
    if (jazyk >= kSlova.size()) {
        jazyk = 0;
    }
    if (jazyk == jazyk_) {
        return;
    }
    const QString file = missing_ ? kContentsFile : CurrentPage().fileName();
    jazyk_ = jazyk;
    UpdateTexts();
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
    if (!(known && ShowFile(TopicFile(id))) && !ShowFile(kContentsFile)) {
        ShowMissing();
    }
    Present();
}

void TPopisek::OpenPage(const QString& file)
{
    if (!ShowFile(file) && !ShowFile(kContentsFile)) {
        ShowMissing();
    }
    Present();
}

void TPopisek::CloseHelp()
{
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus && previousFocus_) {
        previousFocus_->setFocus(Qt::OtherFocusReason);
    }
}

QUrl TPopisek::CurrentPage() const
{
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
    if (file.isEmpty() || !fs::is_regular_file(path, ec)) {
        return false;
    }
    missing_ = false;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    if (browser_->source() == url) {
        browser_->reload();
    } else {
        browser_->setSource(url);
    }
    UpdateTitle();
    return true;
}

void TPopisek::ShowMissing()
{
    missing_ = true;
    browser_->clearHistory();
    const fs::path path = LanguageFolder() / kContentsFile.toStdString();
    const QString text = QString::fromUtf8(Slova(jazyk_).chybi)
                             .arg(QString::fromStdString(path.string()).toHtmlEscaped());
    browser_->setHtml(QStringLiteral("<p style=\"margin:24px\">%1</p>").arg(text));
    UpdateTitle();
}

void TPopisek::Present()
{
    if (!isVisible()) {
        QWidget* focus = QApplication::focusWidget();
        previousFocus_ = isAncestorOf(focus) ? nullptr : focus;
        if (isWindow()) {
            if (ownGeometry_.isEmpty() || !restoreGeometry(ownGeometry_))
                PlaceBesideConsole();
        }
        show();
    }
    raise();
    if (isWindow())
        activateWindow();
    browser_->setFocus(Qt::OtherFocusReason);
}

void TPopisek::hideEvent(QHideEvent* event)
{
    // The size and place stay for the next opening (a child keeps its
    // geometry anyway; an own window may be placed anew by the system).
    if (isWindow())
        ownGeometry_ = saveGeometry();
    QWidget::hideEvent(event);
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
    title_->setText(page.isEmpty() ? napoveda : napoveda + QStringLiteral(" – ") + page);
    setWindowTitle(title_->text());
}

} // namespace jaderna
