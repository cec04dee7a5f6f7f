/**
 * Saved views against a stand-in of the Remote service (the transport is
 * replaced; the request wrapper and service client are the real ones).
 */
import { get } from "svelte/store";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { errorBody, json } from "../../core/api/testing/fake-service";
import { translate } from "../../core/i18n/i18n";
import { notifications } from "../../core/notifications/notifications";
import { createDisplayOptionsStore, DISPLAY_PREFERENCES_KEY } from "../display-options";
import { ListPageController } from "../list-page-controller";
import type { ColumnDefinition } from "../types";
import type { SavedView } from "./saved-view";
import { createViewsStore } from "./saved-views-store";
import { captureViewParams, isActiveView, pageKeyForPath, viewLocation } from "./view-params";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

const service = useStandInClient({ language: "en", defaultAnswer: () => json([]) });

beforeEach(() => {
  localStorage.clear();
});

function view(fields: Partial<SavedView> = {}): SavedView {
  return {
    id: 1,
    uuid: "v-1",
    name: "Open jobs",
    route: "/worksheets",
    params: {},
    pinned: false,
    isShared: false,
    order: 0,
    userId: 1,
    accountId: 1,
    createdAt: "2025-01-01T00:00:00Z",
    updatedAt: "2025-01-01T00:00:00Z",
    ...fields,
  };
}

const lastNotification = () => get(notifications)[0];

describe("views store", () => {
  it("loads the list, pinned views first", async () => {
    service.respond = () => json([view({ uuid: "a" }), view({ uuid: "b", pinned: true })]);
    const views = createViewsStore();
    await views.load();
    expect(get(views.orderedViews).map(({ uuid }) => uuid)).toEqual(["b", "a"]);
    expect(get(views.pinnedViews)).toHaveLength(1);
    expect(get(views)).toMatchObject({ loading: false, error: null });
  });

  it("keeps the error of a failed load", async () => {
    service.respond = () => errorBody(403, "FORBIDDEN", "Access forbidden");
    const views = createViewsStore();
    await views.load();
    expect(get(views)).toMatchObject({ loading: false, error: "Access forbidden", views: [] });
  });

  it("creates a view with the five fields and says so", async () => {
    service.respond = (request) =>
      json(view({ uuid: "new", name: "Late", ...(request.body as object) }), 201);
    const views = createViewsStore();
    const saved = await views.save({
      name: " Late ",
      route: "/worksheets",
      params: { sort: "dueAt" },
    });

    expect(service.paths()).toEqual(["POST /views"]);
    expect(service.requests[0]?.body).toEqual({
      name: "Late",
      route: "/worksheets",
      params: { sort: "dueAt" },
      pinned: false,
      isShared: false,
    });
    expect(get(views).views.map(({ uuid }) => uuid)).toEqual([saved?.uuid]);
    expect(lastNotification()).toMatchObject({ type: "success", message: 'View "Late" created.' });
  });

  it("updates an existing view in place", async () => {
    service.respond = () => json([view({ uuid: "a" }), view({ uuid: "b" })]);
    const views = createViewsStore();
    await views.load();
    service.respond = () => json(view({ uuid: "a", name: "Renamed" }));

    await views.save({ name: "Renamed", route: "/worksheets" }, view({ uuid: "a" }));

    expect(service.paths().at(-1)).toBe("PUT /views/a");
    expect(get(views).views.map(({ name }) => name)).toEqual(["Renamed", "Open jobs"]);
  });

  it.each([
    ["an empty name", { name: "  ", route: "/worksheets" }, "ERR_NAME_REQUIRED"],
    [
      "a name over 100 characters",
      { name: "x".repeat(101), route: "/worksheets" },
      "ERR_NAME_TOO_LONG",
    ],
    ["no route", { name: "Late", route: "" }, "ERR_ROUTE_REQUIRED"],
  ])("refuses %s without a request", async (_, input, code) => {
    const views = createViewsStore();
    expect(await views.save(input)).toBeNull();
    expect(service.requests).toHaveLength(0);
    expect(lastNotification()).toMatchObject({
      type: "error",
      title: "Error",
      message: translate(`error.${code}`),
    });
    expect(get(views).views).toEqual([]);
  });

  it("pins through PATCH and replaces the view; a failure is told", async () => {
    service.respond = () => json([view()]);
    const views = createViewsStore();
    await views.load();

    service.respond = (request) =>
      json(view({ pinned: (request.body as { pinned: boolean }).pinned }));
    await views.setPinned(view(), true);
    expect(service.requests.at(-1)).toMatchObject({
      method: "PATCH",
      path: "/views/v-1/pin",
      body: { pinned: true },
    });
    expect(get(views.pinnedViews)).toHaveLength(1);

    service.respond = () => errorBody(404, "NOT_FOUND", "NOT_FOUND");
    await views.setPinned(view(), false);
    expect(get(views.pinnedViews)).toHaveLength(1);
    expect(lastNotification()).toMatchObject({
      type: "error",
      message: "The view could not be pinned or unpinned.",
    });
  });

  it("deletes only after the user agrees", async () => {
    service.respond = () => json([view()]);
    const views = createViewsStore();
    await views.load();
    const ask = vi.fn(() => false);

    expect(await views.remove(view(), ask)).toBe(false);
    expect(ask).toHaveBeenCalledWith("Are you sure you want to delete this view?");
    expect(service.paths()).toEqual(["GET /views"]);

    service.respond = () => new Response(null, { status: 204 });
    expect(await views.remove(view(), () => true)).toBe(true);
    expect(service.paths().at(-1)).toBe("DELETE /views/v-1");
    expect(get(views).views).toEqual([]);
  });

  it("keeps the view when the deletion fails", async () => {
    service.respond = () => json([view()]);
    const views = createViewsStore();
    await views.load();
    service.respond = () => errorBody(403, "FORBIDDEN", "FORBIDDEN");
    expect(await views.remove(view(), () => true)).toBe(false);
    expect(get(views).views).toHaveLength(1);
    expect(lastNotification()?.message).toBe("The view could not be deleted.");
  });
});

describe("view parameters", () => {
  it.each([
    ["/", "worksheets-board"],
    ["/worksheets", "worksheets"],
    ["/customers/5d1f/worksheets", "worksheets"],
    ["/worksheets/0b6f/timelogs", "timelogs"],
    ["/settings", null],
  ])("the page of %s is %s", (path, key) => {
    expect(pageKeyForPath(path)).toBe(key);
  });

  it("captures the current display state, then the address bar's parameters over it", () => {
    const display = createDisplayOptionsStore();
    display.syncCurrent("worksheets", {
      sortConfig: { field: "dueAt", order: "asc" },
      visibleColumns: ["number", "customer"],
      columnOrder: [],
      showArchived: true,
      groupBy: "none",
      collapsedGroups: [],
      filters: { status: ["Open"] },
    });
    const params = captureViewParams(
      "/worksheets",
      new URLSearchParams("status=Open&limit=50&note=x"),
      display,
    );
    expect(params).toEqual({
      sort: "dueAt",
      order: "asc",
      visibleColumns: ["number", "customer"],
      showArchived: true,
      filters: { status: ["Open"] },
      status: "Open",
      limit: 50,
      note: "x",
    });
  });

  it("builds the address of a view, objects as JSON and nulls left out", () => {
    const location = viewLocation({
      route: "/worksheets",
      params: { sort: "dueAt", visibleColumns: ["a", "b"], technician: null, showArchived: true },
    });
    const [path, query] = location.split("?");
    expect(path).toBe("/worksheets");
    expect(Object.fromEntries(new URLSearchParams(query))).toEqual({
      sort: "dueAt",
      visibleColumns: '["a","b"]',
      showArchived: "true",
    });
    expect(isActiveView({ route: "/worksheets" }, "/worksheets")).toBe(true);
    expect(isActiveView({ route: "/worksheets" }, "/worksheets/0b6f")).toBe(false);
  });

  it("a view created on the workboard opens it with its saved sort and visible properties", () => {
    const properties: ColumnDefinition[] = [
      { key: "number", labelKey: "label.number", defaultVisible: true, sortable: true },
      { key: "customer", labelKey: "label.customer", defaultVisible: true, sortable: true },
      { key: "dueAt", labelKey: "label.dueAt", defaultVisible: false, sortable: true },
    ];
    localStorage.setItem(
      DISPLAY_PREFERENCES_KEY,
      JSON.stringify({
        "worksheets-board": {
          sortConfig: { field: "dueAt", order: "desc" },
          visibleProperties: ["dueAt"],
        },
      }),
    );
    const saved = view({
      route: "/",
      params: captureViewParams("/", new URLSearchParams(), createDisplayOptionsStore()),
    });

    // Later, with other options saved meanwhile, the view is opened.
    localStorage.removeItem(DISPLAY_PREFERENCES_KEY);
    window.history.replaceState(null, "", `/#${viewLocation(saved)}`);
    const board = new ListPageController({
      pageKey: "worksheets-board",
      defaultColumns: properties,
      mode: "properties",
      displayOptions: createDisplayOptionsStore(),
    });
    const cleanup = board.initialise();

    expect(get(board.sortConfig)).toEqual({ field: "dueAt", order: "desc" });
    expect([...get(board.visibleColumns)]).toEqual(["dueAt"]);
    cleanup();
  });
});
