// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/host/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace jaderna {

QLocale LocaleOfLanguage(std::uint8_t jazyk)
{
    // Any value other than 1 or 2, out-of-range ones included, falls to Czech.
    switch (jazyk) {
    case 1: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 2: return QLocale(QLocale::German, QLocale::Germany);
    default: return QLocale(QLocale::Czech, QLocale::CzechRepublic);
    }
}

QtLanguage::QtLanguage(QObject* parent) : QObject(parent), translator_(new QTranslator(this)) {}

bool QtLanguage::Use(std::uint8_t jazyk)
{
    const QLocale locale = LocaleOfLanguage(jazyk);
    // The default locale changes even when the translation below is not found, so dates and
    // numbers follow the language regardless.
    QLocale::setDefault(locale);
    // The previous translation is removed first, so switching to English or to a language without
    // a translation leaves Qt's texts English rather than in the last language.
    if (installed_) {
        QCoreApplication::removeTranslator(translator_);
        installed_ = false;
    }
    if (locale.language() == QLocale::English)
        return true; // Qt's own texts are English
    // qtbase_cs.qm, qtbase_de.qm: the texts of Qt's widgets and dialogs.
    if (!translator_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // installed_ records whether Qt accepted the translator, so the next call knows whether to
    // remove it.
    installed_ = QCoreApplication::installTranslator(translator_);
    return installed_;
}

} // namespace jaderna
