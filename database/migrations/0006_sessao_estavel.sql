-- The session token must not depend on a setting: a setting written inside
-- a transaction that later rolls back is undone, and the session would lose
-- sight of its own hand-over rows and key lists. Process id and backend
-- start time name the session for its whole life and are never reused
-- together. Definer's rights: after SET ROLE the session's own start time is
-- hidden from the application role.
CREATE OR REPLACE FUNCTION velta.sessao_id() RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT pg_backend_pid()::text || '-' || extract(epoch FROM a.backend_start)::text
    FROM pg_stat_get_activity(pg_backend_pid()) a;
$$;
