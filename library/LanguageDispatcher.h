// Sets the language of every translated window: 1 Portuguese (the source
// texts), 2 Spanish, 3 English. Installing a translator makes Qt send a
// LanguageChange event to every widget, open or created later.
#pragma once

#include <QLocale>
#include <QObject>
#include <QTranslator>
#include <memory>

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    static constexpr int Portuguese = 1, Spanish = 2, English = 3;

    int activeLanguage() const { return m_language; }
    // Unknown numbers fall back to Portuguese.
    void setActiveLanguage(int language);
    // Locale code of a language number ("pt", "es", "en").
    static QString code(int language);
    // The notation of numbers and dates of the active language.
    QLocale locale() const { return QLocale(code(m_language)); }

signals:
    void languageChanged(int language);

private:
    int m_language = Portuguese;
    std::unique_ptr<QTranslator> m_translator;
};
