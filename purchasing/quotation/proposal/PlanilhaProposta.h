// The request for proposal as a spreadsheet that comes back filled in: the
// form carries, in a hidden column and a hidden sheet, what identifies the
// participant and each proposal item; only the cells the supplier answers
// are open on a protected sheet. Reading a returned file checks its form and
// its numbers; what it means for the process is the importer's business.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TRelatorioProposta;

class PlanilhaProposta {
    Q_DECLARE_TR_FUNCTIONS(PlanilhaProposta)
public:
    // What the supplier answered for one proposal item. An empty cell is
    // "not answered" (std::nullopt); the importer leaves such values alone.
    struct Item {
        int linha = 0; // of the spreadsheet, for messages
        double idCotacaoCompraMaterial = 0;
        double codigoMaterial = 0;
        QString unidade;
        std::optional<double> quantidadeCompra, valorUnitario, valorImposto, percentualIcms, valorIcmsSt,
            valorAcrescimo, valorDesconto, prazoEntrega;
        std::optional<QString> tipoImposto; // "P" or "V"
        std::optional<QString> marca;
    };
    struct Leitura {
        double idCotacaoCompraFornecedor = 0;
        double idCotacaoCompra = 0;
        double codigoFornecedor = 0;
        QString processo; // "year/number"
        std::vector<Item> itens;
    };

    // Writes the form of the participant whose Q_Proposta is open.
    static void grava(TRelatorioProposta &proposta, const QString &caminho);

    // Reads a returned form; refuses (velta::Error, with every problem
    // found and its cell) a file that is not such a form or holds values
    // that are not numbers, negative amounts or an unknown tax type.
    static Leitura le(const QString &caminho);

    // A number typed as text: "1.234,56", "1,234.56", "1234,56", "1234.56",
    // "1.234.567" and "12". Thousands come in groups of three; a text that
    // could be read two ways ("1.234", "1,234") is refused and flagged.
    static std::optional<double> numeroDoTexto(const QString &texto, bool *ambiguo = nullptr);

    // Text from the file quoted in a message, cut short.
    static QString citacao(const QString &texto);

    // The problems found in a file, for one message that shows the first
    // few and counts the rest; only those shown are kept.
    class Problemas {
    public:
        static constexpr int kMostrados = 12;
        void add(const QString &problema);
        bool vazio() const { return m_mostrados.isEmpty(); }
        // The title, then one problem a line.
        QString texto(const QString &titulo) const;

    private:
        QStringList m_mostrados;
        int m_outros = 0;
    };

    static QString nomePlanilha() { return QStringLiteral("Proposta"); }
    static QString nomeControle() { return QStringLiteral("Controle"); }
};
