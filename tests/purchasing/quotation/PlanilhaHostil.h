// Proposal forms written by hand, part by part, and the hostile files made
// from them: for the suite that checks the refusals and for the benchmark
// that measures what a refusal costs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "report/spreadsheetreader.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include <zip.h>

namespace hostil {

using Partes = std::map<QString, QByteArray>;

// The text sits in the cell itself, so a form needs no shared strings part. valor is inserted as
// raw XML without escaping: the entity case relies on this to pass "&j;", and other callers must
// pass text without markup characters.
inline QByteArray texto(const char *ref, const QByteArray &valor)
{
    return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + valor + "</t></is></c>";
}

inline QByteArray numero(const QByteArray &ref, double valor)
{
    // Fifteen significant digits write whole numbers below 10^15 without an exponent; the default
    // of six would turn 1234567 into 1.23457e+06.
    return "<c r=\"" + ref + "\"><v>" + QByteArray::number(valor, 'g', 15) + "</v></c>";
}

// prologo goes before the root element, the only place where XML allows a document type
// declaration.
inline QByteArray folha(const QByteArray &linhas, const QByteArray &prologo = {})
{
    return prologo +
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           linhas + "</sheetData></worksheet>";
}

// One item row of the table: key, material code, unit, unit price.
inline QByteArray linhaItem(int linha, double chave, double codigo, double preco)
{
    const QByteArray n = QByteArray::number(linha);
    return "<row r=\"" + n + "\">" + numero("A" + n, chave) + numero("C" + n, codigo) + "<c r=\"F" + n +
           "\" t=\"inlineStr\"><is><t>UN</t></is></c>" + numero("H" + n, preco) + "</row>";
}

// The table's caption row (7) and `itens` items from row 8.
inline QByteArray tabela(int itens)
{
    QByteArray linhas = "<row r=\"7\">" + texto("A7", "ITEM") + texto("H7", "VALOR UNITÁRIO") + "</row>";
    // The values grow with the row: the first item is row 8 with key 1000, code 96001 and price
    // 10, the third is row 10 with 1002, 96003 and 12.
    for (int i = 0; i < itens; ++i)
        linhas += linhaItem(8 + i, 1000 + i, 96001 + i, 10 + i);
    return linhas;
}

// Labels go in column A and values in column B, rows 1 to 5. The loop bound has to follow the
// number of pairs.
inline QByteArray controle()
{
    QByteArray linhas;
    const char *pares[][2] = {{"VELTA-PROPOSTA", "1"},
                              {"ID_COTACAO_COMPRA_FORNECEDOR", "501"},
                              {"ID_COTACAO_COMPRA", "77"},
                              {"PROCESSO_COMPRA", "2026/7"},
                              {"CODIGO_FORNECEDOR", "900"}};
    for (int r = 0; r < 5; ++r) {
        const QByteArray n = QByteArray::number(r + 1);
        linhas += "<row r=\"" + n + "\">" + texto(("A" + n).constData(), pares[r][0]) +
                  texto(("B" + n).constData(), pares[r][1]) + "</row>";
    }
    return folha(linhas);
}

// The workbook's sheet list and relationships: each sheet (name) reads the part it names.
inline void livro(Partes &p, const std::vector<std::pair<QByteArray, QByteArray>> &folhas)
{
    QByteArray lista, rels;
    for (size_t i = 0; i < folhas.size(); ++i) {
        // The same id goes into the sheet entry and its relationship; that is the only link
        // between a sheet's name and its part. Ids start at rId1.
        const QByteArray id = "rId" + QByteArray::number(qulonglong(i + 1));
        lista += "<sheet name=\"" + folhas[i].first + "\" sheetId=\"" +
                 QByteArray::number(qulonglong(i + 1)) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\""
                " Target=\"" +
                folhas[i].second + "\"/>";
    }
    // Both entries are assigned, not appended, so calling this on a finished form replaces its
    // sheet list. Targets are relative to xl/: "worksheets/sheet1.xml" means the part
    // xl/worksheets/sheet1.xml.
    p[QStringLiteral("xl/workbook.xml")] =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
        lista + "</sheets></workbook>";
    p[QStringLiteral("xl/_rels/workbook.xml.rels")] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
        "</Relationships>";
}

// A sound form of participant 501 with `itens` items.
inline Partes formulario(int itens = 1)
{
    Partes p;
    livro(p, {{"Proposta", "worksheets/sheet1.xml"}, {"Controle", "worksheets/sheet2.xml"}});
    p[QStringLiteral("xl/worksheets/sheet1.xml")] = folha(tabela(itens));
    p[QStringLiteral("xl/worksheets/sheet2.xml")] = controle();
    return p;
}

// The form stays sound up to row 8 and linhas follows it, so a first extra row without a number
// counts as row 9.
inline Partes comTabela(const QByteArray &linhas)
{
    Partes p = formulario();
    p[QStringLiteral("xl/worksheets/sheet1.xml")] = folha(tabela(1) + linhas);
    return p;
}

inline QByteArray repete(const QByteArray &trecho, int vezes)
{
    QByteArray r;
    // Reserving the full size first avoids repeated regrowth, as some cases build many megabytes.
    // Zero repetitions give an empty array.
    r.reserve(trecho.size() * vezes);
    for (int i = 0; i < vezes; ++i)
        r += trecho;
    return r;
}

// Writes the parts as an .xlsx (deflated, as spreadsheet programs do).
inline void grava(const QString &caminho, const Partes &partes)
{
    int erro = 0;
    // ZIP_TRUNCATE drops whatever an existing file held, so no part of an earlier case remains.
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
        throw std::runtime_error("zip_open");
    for (const auto &[nome, conteudo] : partes) {
        // With 0 as last argument libzip neither copies nor frees the buffer, and it reads it only
        // in zip_close. The loop must therefore bind references to the caller's map; a copy per
        // iteration would be gone by then.
        zip_source_t *fonte = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        if (!fonte || zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add");
    }
    // Compression and writing happen here, so a full disk or an unwritable path shows up only at
    // this call.
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close");
}

// Makes the archive declare `tamanho` uncompressed bytes for a part, in its
// local header and in the central directory, whatever the part holds.
inline void declaraTamanho(const QString &caminho, const QByteArray &nome, quint32 tamanho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadWrite))
        throw std::runtime_error("open");
    QByteArray z = f.readAll();
    // Zip numbers are stored low byte first. The uchar cast keeps a byte of 0x80 or more from
    // being sign-extended into the high bits.
    auto u16 = [&](qsizetype at) { return quint16(uchar(z[at])) | quint16(uchar(z[at + 1])) << 8; };
    auto poe32 = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            z[at + i] = char((tamanho >> (8 * i)) & 0xff);
    };
    int trocados = 0;
    // Scans every byte position instead of walking the headers. The bound keeps the fixed 46 bytes
    // of a central header inside the data, so u16 and poe32 stay in range.
    for (qsizetype at = 0; at + 46 < z.size(); ++at) {
        // In a local header the uncompressed size is at 22, the name's length at 26 and the name
        // at 30. In the central directory, below, they are at 24, 28 and 46.
        if (z.mid(at, 4) == QByteArray("PK\x03\x04", 4) && z.mid(at + 30, u16(at + 26)) == nome) {
            poe32(at + 22);
            ++trocados;
        } else if (z.mid(at, 4) == QByteArray("PK\x01\x02", 4) && z.mid(at + 46, u16(at + 28)) == nome) {
            poe32(at + 24);
            ++trocados;
        }
    }
    // Exactly one local and one central header must match. Fewer means the name is not there, more
    // that bytes elsewhere look like its header.
    if (trocados != 2)
        throw std::runtime_error("part not found in the archive");
    // Reading left the position at the end. The size is unchanged, so writing from the start
    // replaces the whole file.
    f.seek(0);
    f.write(z);
}

// A hostile file: what it is made of and what its refusal must say.
struct Caso {
    const char *nome;
    const char *mensagem;
    // Writes the file to the given path; nothing is generated until it is called.
    std::function<void(const QString &)> escreve;
};

inline std::vector<Caso> casos()
{
    // The lambdas capture this by value because they run after casos() has returned.
    const QByteArray celula = "<c><v>1</v></c>";
    // Rows of a thousand cells: past the workbook's cap, and each sheet's half past half of it.
    constexpr int kMilhares = report::SpreadsheetReader::kMaxCells / 1000;
    return {
        {"linha 2147483647", "linha 2147483647 fora dos limites de uma planilha",
         [](const QString &c) { grava(c, comTabela("<row r=\"2147483647\"><c><v>1</v></c></row>")); }},
        {"linha 1048577", "linha 1048577 fora dos limites de uma planilha",
         [](const QString &c) { grava(c, comTabela("<row r=\"1048577\"/>")); }},
        {"linha negativa", "linha -3 fora dos limites de uma planilha",
         [](const QString &c) { grava(c, comTabela("<row r=\"-3\"/>")); }},
        {"linhas sem número além do limite", "linha 1048577 fora dos limites de uma planilha",
         [](const QString &c) { grava(c, comTabela(repete("<row/>", 1048577))); }},
        {"referência além das linhas", "referência de célula A2147483648 inválida",
         [](const QString &c) {
             // The row number is valid, so only the reference can cause the refusal. Its
             // 2147483648 is one more than a 32-bit signed integer holds.
             grava(c, comTabela("<row r=\"9\"><c r=\"A2147483648\"><v>1</v></c></row>"));
         }},
        {"referência além das colunas", "referência de célula XFE9 inválida",
         [](const QString &c) { grava(c, comTabela("<row r=\"9\"><c r=\"XFE9\"><v>1</v></c></row>")); }},
        {"colunas sem referência além do limite", "célula fora dos limites de uma planilha (linha 9)",
         [celula](const QString &c) {
             // A sheet has 16384 columns, the last being XFD. Cells without a reference take the
             // next column, so the last one here falls just outside.
             grava(c, comTabela("<row r=\"9\">" + repete(celula, 16385) + "</row>"));
         }},
        {"células demais", "células demais",
         [celula](const QString &c) {
             // The extra row covers the remainder of the division: a cap of 2500 would give 2 + 1
             // rows, 3000 cells.
             grava(c, comTabela(repete("<row>" + repete(celula, 1000) + "</row>", kMilhares + 1)));
         }},
        {"células somadas nas duas planilhas", "células demais",
         [celula](const QString &c) {
             // With kMilhares = 5 each sheet would get 5 / 2 + 1 = 3 rows: 3000 cells alone, 6000
             // together. Only a count kept across both sheets goes past the cap.
             const QByteArray metade = repete("<row>" + repete(celula, 1000) + "</row>", kMilhares / 2 + 1);
             Partes p = comTabela(metade);
             p[QStringLiteral("xl/worksheets/sheet2.xml")] = folha(metade);
             grava(c, p);
         }},
        {"textos compartilhados demais", "células demais",
         [](const QString &c) {
             Partes p = formulario();
             // No cell refers to these texts, as the form's own are inline; their number alone
             // must be refused.
             p[QStringLiteral("xl/sharedStrings.xml")] =
                 "<sst>" + repete("<si><t>x</t></si>", report::SpreadsheetReader::kMaxCells + 1) + "</sst>";
             grava(c, p);
         }},
        {"parte de 32 MB", "conteúdo grande demais (mais de 16 MB descompactados)",
         [](const QString &c) {
             Partes p = formulario();
             // Spaces between elements leave the XML well-formed and deflate to very little, so
             // the file on disk stays small.
             p[QStringLiteral("xl/worksheets/sheet1.xml")] =
                 folha(tabela(1) + QByteArray(32 * 1024 * 1024, ' '));
             grava(c, p);
         }},
        {"partes que somam demais", "conteúdo grande demais (mais de 16 MB descompactados)",
         [](const QString &c) {
             Partes p = formulario();
             // Nine megabytes here and nine in the sheet are each under the limit of 16 but come
             // to 18, so the limit has to hold for the sum.
             p[QStringLiteral("xl/sharedStrings.xml")] =
                 "<sst>" + QByteArray(9 * 1024 * 1024, ' ') + "</sst>";
             p[QStringLiteral("xl/worksheets/sheet1.xml")] =
                 folha(tabela(1) + QByteArray(9 * 1024 * 1024, ' '));
             grava(c, p);
         }},
        {"tamanho declarado falso", "conteúdo grande demais (mais de 16 MB descompactados)",
         [](const QString &c) {
             Partes p = formulario();
             p[QStringLiteral("xl/worksheets/sheet1.xml")] =
                 folha(tabela(1) + QByteArray(32 * 1024 * 1024, ' '));
             grava(c, p);
             // Patches the finished archive, so it must follow grava. The part still unpacks to 32
             // MB while both headers say 4096 bytes, so a refusal based on the declared size would
             // miss it.
             declaraTamanho(c, "xl/worksheets/sheet1.xml", 4096);
         }},
        {"planilhas numa parte só", "as planilhas Proposta e Controle usam o mesmo conteúdo",
         [](const QString &c) {
             Partes p = formulario();
             std::vector<std::pair<QByteArray, QByteArray>> folhas;
             // With the two sheets added below, 1002 names point to one part. Its 12 MB pass the
             // size limit once, but reading it again for each sheet would multiply the work.
             for (int i = 0; i < 1000; ++i)
                 folhas.push_back({"F" + QByteArray::number(i), "worksheets/sheet1.xml"});
             folhas.push_back({"Proposta", "worksheets/sheet1.xml"});
             folhas.push_back({"Controle", "worksheets/sheet1.xml"});
             livro(p, folhas);
             p[QStringLiteral("xl/worksheets/sheet1.xml")] =
                 folha(tabela(1) + QByteArray(12 * 1024 * 1024, ' '));
             grava(c, p);
         }},
        {"entidades que se multiplicam", "declaração de tipo de documento não aceita",
         [](const QString &c) {
             QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">";
             // Each entity is ten references to the one before: a is 10 characters, b 100, and j,
             // the tenth, 10^10, all from a declaration of well under a kilobyte.
             for (char e = 'b'; e <= 'j'; ++e)
                 dtd += QByteArray("<!ENTITY ") + e + " \"" +
                        repete(QByteArray("&") + char(e - 1) + ";", 10) + "\">";
             dtd += "]>";
             Partes p = formulario();
             // A single &j; in one cell would trigger the whole expansion, so the refusal must
             // come at the declaration, before any cell is read.
             p[QStringLiteral("xl/worksheets/sheet1.xml")] =
                 folha(tabela(1) + "<row r=\"9\">" + texto("B9", "&j;") + "</row>", dtd);
             grava(c, p);
         }},
    };
}

} // namespace hostil
