"""A real database with a process of three participants, and velta_portal
serving it on loopback: what the portal's tests share."""
import base64
import hashlib
import http.client
import os
import re
import secrets
import subprocess
import sys
import unittest

PORTAL = sys.argv.pop(1)
SOURCE = os.environ["VELTA_SOURCE_DIR"]
DB = "portal_%d" % os.getpid()
USER, PASSWORD = "servico", secrets.token_urlsafe(12)


def psql(sql, db=DB):
    return subprocess.run(["psql", "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1", "-d", db],
                          input=sql, text=True, capture_output=True, check=True).stdout.strip()


def sha(token):
    return hashlib.sha256(token.encode()).hexdigest()


class PortalFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        psql("CREATE DATABASE %s TEMPLATE velta_template" % DB, db="postgres")
        with open(os.path.join(SOURCE, "tests/database/fixture_compras.sql")) as f:
            fixture = f.read()
        # 910701 (company 1): ALFA (1), BETA (2), GAMA (3, closed by the buyer) and DELTA (4),
        # screws and nuts; the screw's name carries markup.
        psql(fixture + """
            UPDATE velta_mat.material SET nome = '<script>alert(1)</script> PARAFUSO & CIA' WHERE codigo_material = 9101;
            CALL teste.processo(910701, 1);
            CALL teste.solicitacao(910701, 9101, 10); CALL teste.solicitacao(910701, 9102, 4);
            CALL teste.participante(910701, 9101, 1); CALL teste.participante(910701, 9102, 2);
            CALL teste.participante(910701, 9103, 3); CALL teste.participante(910701, 9104, 4);
            CALL teste.itens(910701);
            CALL teste.preco(910701, 2, 9101, 7);
            UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9107013;
            """)
        cls.env = dict(os.environ, PGDATABASE=DB, PGUSER="velta_web", VELTA_SETTINGS="/nonexistent",
                       VELTA_PORTAL_PORTA="0", VELTA_PORTAL_CORPO_MAXIMO="65536",
                       VELTA_PORTAL_TEMPO_LIMITE="3",
                       VELTA_PROCESSO_WEB_USUARIO=USER, VELTA_PROCESSO_WEB_SENHA=PASSWORD)
        cls.proc = subprocess.Popen([PORTAL], env=cls.env, stdout=subprocess.PIPE, text=True)
        line = cls.proc.stdout.readline()
        m = re.search(r"listening on 127\.0\.0\.1:(\d+)", line)
        assert m, line
        cls.port = int(m.group(1))
        cls.tokens = {}
        for p in (9107011, 9107012, 9107013, 9107014):
            cls.tokens[p] = cls.issue(p)
        # A token whose time is over.
        cls.expired = secrets.token_urlsafe(32)
        psql("INSERT INTO velta_mat.cotacao_web_token (token_hash, id_cotacao_compra_fornecedor, usuario, "
             "data_expiracao) VALUES ('%s', 9107011, 'MSILVA', localtimestamp - interval '1 minute')"
             % sha(cls.expired))

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(timeout=30)
        psql("DROP DATABASE IF EXISTS %s WITH (FORCE)" % DB, db="postgres")

    @classmethod
    def issue(cls, participant):
        """What the workspace does: asks the service, registers the answer."""
        status, _, body = cls.request("GET", "/token/%d" % participant, auth=(USER, PASSWORD))
        assert status == 200, status
        token = body[1:-1]
        psql("SELECT pkg_cotacao_compra_fornecedor.registra_token_web(%d, '%s')" % (participant, token))
        return token

    @classmethod
    def request(cls, method, path, body=None, headers=None, auth=None, cookie=None):
        c = http.client.HTTPConnection("127.0.0.1", cls.port, timeout=30)
        h = dict(headers or {})
        if auth:
            h["Authorization"] = "Basic " + base64.b64encode(("%s:%s" % auth).encode()).decode()
        if cookie:
            h["Cookie"] = cookie
        if body is not None:
            h.setdefault("Content-Type", "application/x-www-form-urlencoded")
        c.request(method, path, body=body, headers=h)
        r = c.getresponse()
        data = r.read().decode("utf-8", "replace")
        c.close()
        return r.status, r, data

