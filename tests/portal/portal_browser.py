#!/usr/bin/env python3
"""A supplier answers in headless Chromium: opens the link, types prices and
terms, saves, sees the server's totals, switches language and finishes.
Pictures of the page at desktop and phone width go to the build folder."""
import os
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

from portal_fixture import PortalFixture, psql

SHOTS = os.path.join(os.environ.get("VELTA_BINARY_DIR", "."), "tests", "portal")


class Browser(PortalFixture):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                  "--window-size=1280,900", "--lang=pt-BR"):
            options.add_argument(a)
        options.add_experimental_option("prefs", {"intl.accept_languages": "pt-BR,pt"})
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_page_load_timeout(60)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        super().tearDownClass()

    def url(self, participant):
        return "http://127.0.0.1:%d/p/%s" % (self.port, self.tokens[participant])

    def type_into(self, name, value):
        e = self.driver.find_element(By.NAME, name)
        e.clear()
        e.send_keys(value)

    def shoot(self, name, width):
        self.driver.set_window_size(width, 900)
        height = self.driver.execute_script("return document.documentElement.scrollHeight")
        self.driver.set_window_size(width, min(max(height + 140, 600), 6000))
        # A phone-width page has no sideways scrolling.
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width)
        os.makedirs(SHOTS, exist_ok=True)
        self.driver.save_screenshot(os.path.join(SHOTS, name))

    def test_supplier_answers(self):
        d = self.driver
        screw = psql("SELECT id_cotacao_compra_material FROM velta_mat.cotacao_compra_material "
                     "WHERE id_cotacao_compra_fornecedor = 9107011 AND codigo_material = 9101")
        nut = psql("SELECT id_cotacao_compra_material FROM velta_mat.cotacao_compra_material "
                   "WHERE id_cotacao_compra_fornecedor = 9107011 AND codigo_material = 9102")
        d.get(self.url(9107011))
        self.assertIn("Cotação de compra", d.title)
        self.type_into("i%s_unit_price" % screw, "2,5")
        self.type_into("i%s_brand" % screw, "Aço Forte")
        self.type_into("i%s_unit_price" % nut, "1,25")
        self.type_into("t_observation", "Entrega em lote único")
        d.find_element(By.CSS_SELECTOR, "button[value=salvar]").click()
        self.assertIn("Proposta salva", d.find_element(By.CSS_SELECTOR, ".msg").text)
        self.assertIn("R$ 30,00", d.find_element(By.CSS_SELECTOR, ".sum").text)
        totals = [e.text for e in d.find_elements(By.CSS_SELECTOR, ".total")]
        self.assertEqual(sorted(totals), ["25,00", "5,00"])
        self.shoot("portal_pt_desktop.png", 1280)
        self.shoot("portal_pt_phone.png", 390)

        d.set_window_size(1280, 900)
        d.find_element(By.LINK_TEXT, "English").click()
        self.assertIn("Offer total", d.find_element(By.CSS_SELECTOR, ".sum").text)
        self.assertIn("30.00", d.find_element(By.CSS_SELECTOR, ".sum").text)
        self.shoot("portal_en_desktop.png", 1280)
        self.shoot("portal_en_phone.png", 390)
        # The choice stays for the next visit.
        d.get(self.url(9107011))
        self.assertEqual(d.find_element(By.CSS_SELECTOR, "button[value=salvar]").text, "Save")

        d.find_element(By.CSS_SELECTOR, "button[value=finalizar]").click()
        self.assertIn("Entry finished", d.find_element(By.CSS_SELECTOR, ".msg").text)
        self.assertEqual(d.find_elements(By.TAG_NAME, "button"), [])
        self.assertEqual(psql("SELECT encerrada_web || ' ' || trim_scale(valor_total) || ' ' || observacao_fornecedor "
                              "FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9107011"),
                         "1 30 Entrega em lote único")


if __name__ == "__main__":
    unittest.main(verbosity=2)
