/**
 * The query of the address fragment ("#/worksheets?status=Open"), where list
 * pages mirror their filters. Changes replace the current history entry: they
 * neither add an entry nor navigate.
 */

function fragmentParts(win: Window): { path: string; query: string } {
  const fragment = win.location.hash.replace(/^#/, "");
  const mark = fragment.indexOf("?");
  return mark < 0
    ? { path: fragment || "/", query: "" }
    : { path: fragment.slice(0, mark) || "/", query: fragment.slice(mark + 1) };
}

export function readAddressPath(win: Window): string {
  return fragmentParts(win).path;
}

export function readAddressQuery(win: Window): URLSearchParams {
  return new URLSearchParams(fragmentParts(win).query);
}

export function replaceAddressQuery(win: Window, query: URLSearchParams): void {
  const { path } = fragmentParts(win);
  const text = query.toString();
  const url = `${win.location.pathname}${win.location.search}#${path}${text ? `?${text}` : ""}`;
  win.history.replaceState(win.history.state, "", url);
}
