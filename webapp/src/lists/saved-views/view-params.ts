/**
 * Between a list page and a saved view: the page a path shows, the query
 * parameters that capture its state, and the address that opens a view again.
 */
import { get } from "svelte/store";
import {
  displayOptions as appDisplayOptions,
  type DisplayOptionsStore,
  type DisplayState,
  type SavedDisplayOptions,
} from "../display-options";
import { NO_GROUPING, PAGE_KEYS, type PageKey } from "../types";

/** Path segments that name a list page, looked for from the end of the path. */
const LIST_SEGMENTS = ["worksheets", "invoices", "customers", "mechs", "products", "timelogs"];

/** "/" is the workboard; otherwise the last segment that names a list. */
export function pageKeyForPath(path: string): string | null {
  if (path === "/" || path === "") return "worksheets-board";
  const segments = path.split("/").filter(Boolean);
  for (let index = segments.length - 1; index >= 0; index--) {
    const segment = segments[index] ?? "";
    if (LIST_SEGMENTS.includes(segment)) return segment;
  }
  return null;
}

function isPageKey(key: string | null): key is PageKey {
  return key !== null && (PAGE_KEYS as readonly string[]).includes(key);
}

type CapturedState = Partial<DisplayState> & SavedDisplayOptions;

function displayParams(state: CapturedState): Record<string, unknown> {
  const params: Record<string, unknown> = {};
  if (state.sortConfig) {
    params["sort"] = state.sortConfig.field;
    params["order"] = state.sortConfig.order;
  }
  if (state.groupBy && state.groupBy !== NO_GROUPING) params["groupBy"] = state.groupBy;
  const visible = state.visibleColumns ?? state.visibleProperties;
  if (visible && visible.length > 0) params["visibleColumns"] = visible;
  if (state.showArchived) params["showArchived"] = true;
  if (state.filters && Object.keys(state.filters).length > 0) params["filters"] = state.filters;
  return params;
}

function parsedParam(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

/**
 * The params of a new view of the page at `path`: its current display state (or
 * its saved options), then every parameter of the address bar over them.
 */
export function captureViewParams(
  path: string,
  query: URLSearchParams,
  display: DisplayOptionsStore = appDisplayOptions,
): Record<string, unknown> {
  const pageKey = pageKeyForPath(path);
  const state: CapturedState | undefined = isPageKey(pageKey)
    ? (get(display.current)[pageKey] ?? display.load(pageKey))
    : undefined;
  const params = state ? displayParams(state) : {};
  for (const [name, value] of query) params[name] = parsedParam(value);
  return params;
}

/** The address that opens a view: its route with its params, objects as JSON, nulls left out. */
export function viewLocation(view: {
  route: string;
  params?: Record<string, unknown> | null;
}): string {
  const query = new URLSearchParams();
  for (const [name, value] of Object.entries(view.params ?? {})) {
    if (value === null || value === undefined) continue;
    query.set(name, typeof value === "object" ? JSON.stringify(value) : String(value));
  }
  const text = query.toString();
  return text ? `${view.route}?${text}` : view.route;
}

/** A view is active while its route's path is shown. */
export function isActiveView(view: { route: string }, currentPath: string): boolean {
  return view.route.split("?")[0] === currentPath;
}
