-- The demo company's purchasing: 90 processes of up to 5 participants and
-- 8 materials on top of the master data (see velta_demo.gerar).
SELECT velta_demo.gerar(90, 5, 8);
