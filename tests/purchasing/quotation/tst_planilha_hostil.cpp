// Returned proposal files made to hurt the reader: numbers past a
// spreadsheet's rows and columns, more cells than any form, parts that
// unpack to far more than the file, sheets that share one part, entities
// that multiply. Each is refused with what is wrong; forms within the
// limits, however large or sparse, are still read.
#include "PlanilhaHostil.h"
#include "library/Abort.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"

#include <QTemporaryDir>
#include <QtTest>

class TstPlanilhaHostil : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString caminho(const char *nome)
    {
        return m_dir.filePath(QString::fromUtf8(nome) + QStringLiteral(".xlsx"));
    }

private slots:
    void recusas_data()
    {
        QTest::addColumn<int>("caso");
        const std::vector<hostil::Caso> casos = hostil::casos();
        for (size_t i = 0; i < casos.size(); ++i)
            QTest::newRow(casos[i].nome) << int(i);
    }
    void recusas()
    {
        QFETCH(int, caso);
        const hostil::Caso c = hostil::casos().at(size_t(caso));
        const QString arquivo = caminho("hostil");
        c.escreve(arquivo);
        try {
            PlanilhaProposta::le(arquivo);
            QFAIL("the file was read");
        } catch (const velta::Error &e) {
            QVERIFY2(e.message().contains(QString::fromUtf8(c.mensagem)), qPrintable(e.message()));
            QVERIFY2(e.message().size() < 400, qPrintable(e.message()));
        }
    }

    // Forty prices that are no numbers: the first twelve and a count of the rest.
    void problemasResumidos()
    {
        QByteArray linhas;
        for (int r = 9; r < 49; ++r)
            linhas += "<row r=\"" + QByteArray::number(r) + "\">" +
                      hostil::numero("A" + QByteArray::number(r), 2000 + r) +
                      hostil::texto(("H" + QByteArray::number(r)).constData(), "<b>abc</b>") + "</row>";
        const QString arquivo = caminho("problemas");
        hostil::grava(arquivo,
                      hostil::comTabela(linhas.replace("<b>", "&lt;b&gt;").replace("</b>", "&lt;/b&gt;")));
        try {
            PlanilhaProposta::le(arquivo);
            QFAIL("the file was read");
        } catch (const velta::Error &e) {
            const QStringList texto = e.message().split(QLatin1Char('\n'));
            QCOMPARE(texto.size(), 1 + 12 + 1);
            QCOMPARE(texto.at(1), QStringLiteral("Linha 9, coluna H: \"<b>abc</b>\" não é um número."));
            QCOMPARE(texto.at(12), QStringLiteral("Linha 20, coluna H: \"<b>abc</b>\" não é um número."));
            QCOMPARE(texto.last(), QStringLiteral("... e mais 28 problema(s)."));
        }
    }

    // Far more items than a process holds, a row at the last line a
    // spreadsheet has, and a sheet outside the form that would unpack to
    // 32 MB: read, the last without unpacking it.
    void dentroDosLimites()
    {
        const QString grande = caminho("grande");
        hostil::grava(grande, hostil::formulario(15000));
        const PlanilhaProposta::Leitura l = PlanilhaProposta::le(grande);
        QCOMPARE(int(l.itens.size()), 15000);
        QCOMPARE(l.itens.back().linha, 8 + 14999);
        QCOMPARE(*l.itens.back().valorUnitario, 10.0 + 14999);
        QCOMPARE(l.idCotacaoCompraFornecedor, 501.0);

        const QString esparsa = caminho("esparsa");
        hostil::grava(esparsa, hostil::comTabela(hostil::linhaItem(1048576, 7, 96007, 3.5)));
        const PlanilhaProposta::Leitura e = PlanilhaProposta::le(esparsa);
        QCOMPARE(int(e.itens.size()), 2);
        QCOMPARE(e.itens.back().linha, 1048576);
        QCOMPARE(e.itens.back().codigoMaterial, 96007.0);

        const QString notas = caminho("notas");
        hostil::Partes p = hostil::formulario();
        hostil::livro(p, {{"Notas", "worksheets/notas.xml"},
                          {"Proposta", "worksheets/sheet1.xml"},
                          {"Controle", "worksheets/sheet2.xml"}});
        p[QStringLiteral("xl/worksheets/notas.xml")] = hostil::folha(QByteArray(32 * 1024 * 1024, ' '));
        hostil::grava(notas, p);
        QCOMPARE(int(PlanilhaProposta::le(notas).itens.size()), 1);
    }
};

QTEST_GUILESS_MAIN(TstPlanilhaHostil)
#include "tst_planilha_hostil.moc"
