// What a screen hands to the notification form: the entities to notify with
// their placeholders, the files to attach and the notifications to write.
#pragma once

#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <list>

namespace db {
class Database;
}

// Items under a text key, in the order they were added, as the screens keep
// them: a key may repeat and look-ups find the first, ignoring letter case.
// Items keep their address while others are added or removed.
template <typename T> class KeyedList {
public:
    struct Item {
        QString key;
        T value;
    };

    T &add(const QString &key, T value)
    {
        m_items.push_back(Item{key, std::move(value)});
        return m_items.back().value;
    }

    T *find(const QString &key)
    {
        auto it = locate(key);
        return it == m_items.end() ? nullptr : &it->value;
    }
    const T *find(const QString &key) const { return const_cast<KeyedList *>(this)->find(key); }
    bool contains(const QString &key) const { return find(key) != nullptr; }

    // Removes the first item under key; false when there is none.
    bool remove(const QString &key)
    {
        auto it = locate(key);
        if (it == m_items.end())
            return false;
        m_items.erase(it);
        return true;
    }

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    typename std::list<Item>::iterator locate(const QString &key)
    {
        return std::find_if(m_items.begin(), m_items.end(),
                            [&](const Item &i) { return i.key.compare(key, Qt::CaseInsensitive) == 0; });
    }

    std::list<Item> m_items;
};

// A placeholder ("<NUMERO_PROCESSO>") and its value for one entity.
struct TTag {
    QVariant variavel;
    QVariant valor;
};

// One entity to notify and its placeholders.
class TEntidade {
public:
    TEntidade() = default;
    explicit TEntidade(const QVariant &id) : idEntidade(id) {}

    QVariant idEntidade;
    KeyedList<TTag> ListaTags; // keyed by placeholder

    void adicionarTag(const QVariant &variavel, const QVariant &valor)
    {
        ListaTags.add(variavel.toString(), TTag{variavel, valor});
    }
};

// One file to attach; idEntidade 0 attaches it for every recipient.
struct TAnexo {
    QString nomeArquivo;
    QString caminhoArquivo;
    QString tamanhoArquivo; // formatted for display
    QVariant idEntidade = 0;
};

// One notification to write, with its own copies of the attachments.
class TNotificacoes {
public:
    QVariant chave;
    QString tabela;
    QString remetente;
    QString destinatario; // addresses separated by ";"
    QString assunto;
    QString mensagem;
    QString nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    KeyedList<TAnexo> ListaAnexos; // keyed by file name
    // The entity in the caller's list (not owned); its tags fill the texts.
    TEntidade *Entidade = nullptr;
    // Runs in the transaction that queues the notification, with its key,
    // on the queue's session: what it writes commits with the row or not at all.
    std::function<void(db::Database &, const QVariant &idNotificacao)> naTransacao;
};

// The caller's entities, keyed by their id as text.
using TListaEntidades = KeyedList<TEntidade>;
// Notifications keyed by their chave as text.
using TListaNotificacoes = KeyedList<TNotificacoes>;
