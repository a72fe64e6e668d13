-- Attachments are kept uncompressed (most are PDFs and images, which do not
-- compress), so that the sender can read a file piece by piece without the
-- server unpacking the whole file for every piece.
ALTER TABLE velta.notificacao_anexo ALTER COLUMN anexo SET STORAGE EXTERNAL;
