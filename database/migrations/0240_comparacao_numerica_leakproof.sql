-- Buyers' reads are filtered by company with row policies. Under a policy
-- PostgreSQL uses a condition of the statement in an index scan only when
-- its operator cannot leak the values it compares; the keys here are
-- numeric, whose comparisons are not marked so, and every keyed read would
-- become a scan of the buyer's companies. Comparing two numerics never
-- fails and reveals nothing but the comparison (NaN sorts above every
-- number), so the comparisons are marked leakproof.
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) LEAKPROOF;
