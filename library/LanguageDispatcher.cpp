/*
 * Keeps at most one translator installed. setActiveLanguage takes the old one out, loads and
 * installs the new one, stores the language number and then signals the change.
 */
#include "library/LanguageDispatcher.h"

#include <QCoreApplication>

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

LanguageDispatcher::~LanguageDispatcher()
{
    // The translator's data lives in this library: never leave it installed.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString LanguageDispatcher::code(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("es");
    case English: return QStringLiteral("en");
    default: return QStringLiteral("pt");
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language != Spanish && language != English)
        language = Portuguese;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (language != Portuguese) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/velta_%1.qm").arg(code(language)))) {
            QCoreApplication::installTranslator(translator.get());
            // Qt does not own an installed translator, so m_translator must hold it until it is
            // removed.
            m_translator = std::move(translator);
        }
    }
    // Compared before the store and signalled after it, so receivers read the new value from
    // activeLanguage(). Setting the same language again reloads the translator without a signal.
    const bool changed = language != m_language;
    m_language = language;
    if (changed)
        emit languageChanged(language);
}
