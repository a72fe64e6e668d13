#!/usr/bin/env python3
"""The supplier portal served on loopback, driven over HTTP as a browser
and as an attacker would, checked against what lands in the database."""
import html
import re
import secrets
import socket
import unittest
import urllib.parse

from portal_fixture import PASSWORD, USER, PortalFixture, psql


class Portal(PortalFixture):
    # -- helpers -----------------------------------------------------------
    def open_page(self, participant, lang="pt"):
        status, r, page = self.request("GET", "/p/%s?lang=%s" % (self.tokens[participant], lang))
        self.assertEqual(status, 200, page)
        cookie = "; ".join(c.split(";")[0] for c in r.headers.get_all("Set-Cookie"))
        return page, cookie

    def form_of(self, page):
        """The fields the page's form would send as they stand."""
        fields = {}
        for m in re.finditer(r'<input(?: type="(?:hidden|date)")? name="([^"]+)" value="([^"]*)"', page):
            fields[m.group(1)] = html.unescape(m.group(2))
        for m in re.finditer(r'<select name="([^"]+)"[^>]*>.*?<option value="([^"]*)" selected', page):
            fields[m.group(1)] = m.group(2)
        m = re.search(r'<textarea name="(t_observation)"[^>]*>(.*?)</textarea>', page, re.S)
        fields[m.group(1)] = html.unescape(m.group(2))
        return fields

    def post(self, participant, fields, cookie, lang="pt"):
        return self.request("POST", "/p/%s?lang=%s" % (self.tokens[participant], lang),
                            body=urllib.parse.urlencode(fields), cookie=cookie)

    def item_id(self, participant, material):
        return psql("SELECT id_cotacao_compra_material FROM velta_mat.cotacao_compra_material "
                    "WHERE id_cotacao_compra_fornecedor = %d AND codigo_material = %d" % (participant, material))

    def row(self, sql):
        return psql(sql)

    # -- tests -------------------------------------------------------------
    def test_token_service(self):
        cases = [  # (credentials, path, expected status)
            (None, "/token/9107011", 401),
            ((USER, "errada"), "/token/9107011", 401),
            (("outro", PASSWORD), "/token/9107011", 401),
            ((USER, PASSWORD), "/token/9107011%27%3B", 400),
            ((USER, PASSWORD), "/token/9107011", 200),
        ]
        for auth, path, expected in cases:
            with self.subTest(auth=auth, path=path):
                status, _, body = self.request("GET", path, auth=auth)
                self.assertEqual(status, expected)
                if expected == 200:
                    self.assertRegex(body, r'^"[A-Za-z0-9_-]{43}"$')  # 256 bits, URL-safe
        # Each answer is a new token; none binds anything until registered.
        _, _, a = self.request("GET", "/token/9107011", auth=(USER, PASSWORD))
        _, _, b = self.request("GET", "/token/9107011", auth=(USER, PASSWORD))
        self.assertNotEqual(a, b)
        status, _, _ = self.request("GET", "/p/" + a[1:-1])
        self.assertEqual(status, 404)

    def test_page_save_totals_and_markup(self):
        page, cookie = self.open_page(9107011)
        self.assertIn("ALFA COMERCIAL LTDA", page)
        self.assertIn("910701/2024", page)
        self.assertNotIn("<script>alert", page)
        self.assertIn("&lt;script&gt;alert(1)&lt;/script&gt; PARAFUSO &amp; CIA", page)
        self.assertNotIn("BETA", page)  # another participant's rows are not there
        screw, nut = self.item_id(9107011, 9101), self.item_id(9107011, 9102)
        other = self.item_id(9107012, 9101)
        f = self.form_of(page)
        f.update({"i%s_unit_price" % screw: "2,5", "i%s_brand" % screw: "Marca <b>X</b>",
                  "i%s_unit_price" % nut: "1,25", "t_observation": "Entrega em <i>lote</i> único",
                  "t_delivery_days": "12", "acao": "salvar",
                  # forged: another participant's item and a participant ID
                  "i%s_unit_price" % other: "0,01", "o_i%s_unit_price" % other: "7",
                  "id_cotacao_compra_fornecedor": "9107012"})
        status, _, page = self.post(9107011, f, cookie)
        self.assertEqual(status, 200)
        self.assertIn("Proposta salva", page)
        # Server totals: 10 x 2.50 and 4 x 1.25; offer 30.00.
        self.assertIn("25,00", page)
        self.assertIn("5,00", page)
        self.assertIn("30,00", page)
        self.assertIn("Marca &lt;b&gt;X&lt;/b&gt;", page)
        self.assertEqual(self.row("SELECT trim_scale(valor_total) FROM velta_mat.cotacao_compra_fornecedor "
                                  "WHERE id_cotacao_compra_fornecedor = 9107011"), "30")
        self.assertEqual(self.row("SELECT trim_scale(valor_unitario) FROM velta_mat.cotacao_compra_material "
                                  "WHERE id_cotacao_compra_material = %s" % other), "7")
        self.assertEqual(self.row("SELECT observacao_fornecedor || '|' || prazo_entrega "
                                  "FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9107011"),
                         "Entrega em <i>lote</i> único|12")
        self.assertEqual(self.row("SELECT DISTINCT usuario FROM velta_mat.cotacao_compra_material_log "
                                  "WHERE id_cotacao_compra_material = %s" % screw), "VELTA_WEB")

    def test_refusals_keep_what_was_typed(self):
        page, cookie = self.open_page(9107012)
        item = self.item_id(9107012, 9102)
        before = self.row("SELECT valor_unitario FROM velta_mat.cotacao_compra_material "
                          "WHERE id_cotacao_compra_material = %s" % item)
        cases = [  # (what is sent, cookie, message)
            ({"i%s_unit_price" % item: "-3"}, cookie, "A proposta não foi salva"),
            ({"i%s_unit_price" % item: "NaN"}, cookie, "Número inválido em"),
            ({"i%s_unit_price" % item: "12345678901234567890"}, cookie, "Número inválido em"),
            ({"i%s_unit_price" % item: "4,5", "csrf": "forjado"}, cookie, "O formulário expirou"),
            ({"i%s_unit_price" % item: "4,5"}, "vp_csrf=" + "A" * 43, "O formulário expirou"),
            ({"i%s_unit_price" % item: "4,5", "csrf": ""}, None, "O formulário expirou"),
        ]
        for change, c, message in cases:
            with self.subTest(change=change, cookie=c):
                f = self.form_of(page)
                f.update(change)
                f["acao"] = "salvar"
                status, _, answer = self.post(9107012, f, c)
                self.assertEqual(status, 200)
                self.assertIn(message, answer)
                typed = change["i%s_unit_price" % item]
                self.assertIn('name="i%s_unit_price" value="%s"' % (item, typed), answer)
                self.assertEqual(self.row("SELECT valor_unitario FROM velta_mat.cotacao_compra_material "
                                          "WHERE id_cotacao_compra_material = %s" % item), before)

    def test_tokens_that_bind_nobody(self):
        for token in (self.expired, secrets.token_urlsafe(32), "curto", "x" * 600):
            with self.subTest(token=token[:10]):
                for method in ("GET", "POST"):
                    status, _, page = self.request(method, "/p/" + token, headers={"X-Real-IP": "198.51.100.7"},
                                                   body="acao=salvar" if method == "POST" else None)
                    self.assertIn(status, (404,))
                    if token != "x" * 600:
                        self.assertIn("Link inválido ou expirado", page)

    def test_guessing_is_limited_per_address(self):
        guesser, other = {"X-Real-IP": "203.0.113.9"}, {"X-Real-IP": "203.0.113.10"}
        for _ in range(30):
            status, _, _ = self.request("GET", "/p/" + secrets.token_urlsafe(32), headers=guesser)
            self.assertEqual(status, 404)
        # Even the right link is refused to that address now; others go on.
        status, _, page = self.request("GET", "/p/" + self.tokens[9107012], headers=guesser)
        self.assertEqual(status, 429)
        self.assertIn("Muitas tentativas", page)
        status, _, _ = self.request("GET", "/p/" + self.tokens[9107012], headers=other)
        self.assertEqual(status, 200)

    def test_oversized_body(self):
        _, cookie = self.open_page(9107012)
        status, _, _ = self.request("POST", "/p/" + self.tokens[9107012], body="a=" + "9" * 70000, cookie=cookie)
        self.assertEqual(status, 413)

    def test_slow_client_is_dropped(self):
        # Half a request, then silence: the portal hangs up after its time-out
        # (3 s here) instead of holding a thread for it.
        with socket.create_connection(("127.0.0.1", self.port), timeout=60) as s:
            s.sendall(b"POST /p/" + self.tokens[9107012].encode() + b" HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nacao=")
            answer = b""
            while True:
                chunk = s.recv(4096)
                if not chunk:
                    break
                answer += chunk
        self.assertNotIn(b"200 OK", answer)

    def test_languages(self):
        cases = [({"Accept-Language": "es-AR,es;q=0.9"}, "", "Guardar", "Finalizar digitación"),
                 ({"Accept-Language": "en-GB,en;q=0.8"}, "", "Save", "Finish entry"),
                 ({"Accept-Language": "de-DE"}, "", "Salvar", "Finalizar digitação"),
                 ({"Accept-Language": "es"}, "?lang=en", "Save", "Finish entry")]
        for headers, query, save, finish in cases:
            with self.subTest(headers=headers, query=query):
                status, _, page = self.request("GET", "/p/%s%s" % (self.tokens[9107012], query), headers=headers)
                self.assertEqual(status, 200)
                self.assertIn(">%s</button>" % save, page)
                self.assertIn(finish, page)
        # Numbers in the language's format: BETA's screws, 10 x 7.
        _, _, page = self.request("GET", "/p/%s?lang=en" % self.tokens[9107012])
        self.assertIn("70.00", page)

    def test_closed_by_buyer_is_read_only(self):
        page, cookie = self.open_page(9107013)
        self.assertIn("não aceita mais alterações", page)
        self.assertNotIn("<button", page)
        item = self.item_id(9107013, 9101)
        f = self.form_of(page)
        f.update({"i%s_unit_price" % item: "3", "acao": "salvar"})
        status, _, page = self.post(9107013, f, cookie)
        self.assertIn("não aceita mais alterações", page)
        self.assertEqual(self.row("SELECT trim_scale(valor_unitario) FROM velta_mat.cotacao_compra_material "
                                  "WHERE id_cotacao_compra_material = %s" % item), "0")

    def test_closed_while_typing(self):
        page, cookie = self.open_page(9107014)
        item = self.item_id(9107014, 9101)
        psql("UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9107014")
        f = self.form_of(page)
        f.update({"i%s_unit_price" % item: "3", "acao": "salvar"})
        status, _, page = self.post(9107014, f, cookie)
        self.assertIn("não aceita mais alterações", page)
        self.assertNotIn("<button", page)
        self.assertEqual(self.row("SELECT trim_scale(valor_unitario) FROM velta_mat.cotacao_compra_material "
                                  "WHERE id_cotacao_compra_material = %s" % item), "0")

    def test_z_finish_then_read_only(self):
        page, cookie = self.open_page(9107011)
        item = self.item_id(9107011, 9102)
        f = self.form_of(page)
        f.update({"i%s_unit_price" % item: "2", "acao": "finalizar"})
        status, _, page = self.post(9107011, f, cookie)
        self.assertIn("Digitação finalizada", page)
        self.assertNotIn("<button", page)
        self.assertIn('name="i%s_unit_price" value="2" inputmode="decimal" readonly' % item, page)
        self.assertEqual(self.row("SELECT encerrada_web FROM velta_mat.cotacao_compra_fornecedor "
                                  "WHERE id_cotacao_compra_fornecedor = 9107011"), "1")
        f.update({"i%s_unit_price" % item: "9", "acao": "salvar"})
        self.post(9107011, f, cookie)
        self.assertEqual(self.row("SELECT trim_scale(valor_unitario) FROM velta_mat.cotacao_compra_material "
                                  "WHERE id_cotacao_compra_material = %s" % item), "2")


if __name__ == "__main__":
    unittest.main(verbosity=2)
