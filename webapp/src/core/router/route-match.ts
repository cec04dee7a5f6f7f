/**
 * Which entry of the route table a path opens. Entries are tried in order and the
 * last one that matches wins, so later, more precise entries override earlier,
 * shorter ones ("/worksheets/print" over "/worksheets").
 */

/** An entry with any of these characters is a regular expression, searched anywhere in the path. */
const EXPRESSION_CHARACTERS = /[[\]{}()*+?.,\\^$|# ]/;

export interface RouteEntry {
  path: string;
}

export interface RouteMatch<Entry extends RouteEntry> {
  entry: Entry;
  /** Named groups of a regular-expression entry. */
  params: Record<string, string>;
}

export function isExpressionPath(path: string): boolean {
  return EXPRESSION_CHARACTERS.test(path);
}

function matchEntry(entryPath: string, path: string): Record<string, string> | null {
  if (isExpressionPath(entryPath)) {
    const found = new RegExp(entryPath).exec(path);
    if (!found) return null;
    const params: Record<string, string> = {};
    for (const [name, value] of Object.entries(found.groups ?? {})) {
      if (value !== undefined) params[name] = value;
    }
    return params;
  }
  return path === entryPath || path.startsWith(`${entryPath}/`) ? {} : null;
}

export function matchRoute<Entry extends RouteEntry>(
  table: readonly Entry[],
  rawPath: string,
): RouteMatch<Entry> | null {
  const path = rawPath === "" ? "/" : rawPath;
  if (path === "/") {
    const home = table.find((entry) => entry.path === "/");
    return home ? { entry: home, params: {} } : null;
  }
  let winner: RouteMatch<Entry> | null = null;
  for (const entry of table) {
    const params = matchEntry(entry.path, path);
    if (params) winner = { entry, params };
  }
  return winner;
}

/** Paths that open without a session and always use the plain layout. */
const PUBLIC_PATH_PARTS = ["/print", "/view", "/book", "/verify-email", "/signup", "/signin"];

export function isPublicPath(path: string): boolean {
  return PUBLIC_PATH_PARTS.some((part) => path.includes(part));
}

export function isPrintPath(path: string): boolean {
  return path.includes("/print");
}

export function isSettingsPath(path: string): boolean {
  return path.includes("/settings");
}
