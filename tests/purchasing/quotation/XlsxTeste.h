// Parts of an .xlsx read and rewritten in place, the way a spreadsheet
// program saves a file: for the suites that read returned proposals.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QtTest>

#include <map>

#include <zip.h>

inline QByteArray parte(const QString &arquivo, const char *nome)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    zip_stat_t st;
    zip_stat(z, nome, 0, &st);
    QByteArray dados(qsizetype(st.size), '\0');
    zip_file_t *f = zip_fopen(z, nome, 0);
    zip_fread(f, dados.data(), st.size);
    zip_fclose(f);
    zip_discard(z);
    return dados;
}

// Replaces parts of an .xlsx (and adds new ones), as a program saving it would.
inline void regrava(const QString &arquivo, const std::map<QString, QByteArray> &partes)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), 0, &erro);
    QVERIFY(z);
    for (const auto &[nome, conteudo] : partes) {
        zip_source_t *fonte = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        QVERIFY(zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_OVERWRITE) >= 0);
    }
    QCOMPARE(zip_close(z), 0);
}

// Puts a cell's XML in place of the cell of that reference (or adds it to its row).
inline QByteArray comCelula(QByteArray planilha, const QString &ref, const QString &xml)
{
    const QRegularExpression celula(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(ref));
    QString texto = QString::fromUtf8(planilha);
    const QRegularExpressionMatch m = celula.match(texto);
    if (m.hasMatch()) {
        texto.replace(m.capturedStart(), m.capturedLength(), xml);
    } else {
        const QString linha = ref.mid(1);
        const QRegularExpression fimDaLinha(QStringLiteral("(<row r=\"%1\"[^>]*>.*?)(</row>)").arg(linha));
        texto.replace(fimDaLinha, QStringLiteral("\\1") + xml + QStringLiteral("\\2"));
    }
    return texto.toUtf8();
}
