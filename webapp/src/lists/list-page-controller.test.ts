import { get } from "svelte/store";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { notifications, removeToast } from "../core/notifications/notifications";
import { URL_CHANGE_EVENT } from "../core/router/navigation";
import { createDisplayOptionsStore, DISPLAY_PREFERENCES_KEY } from "./display-options";
import { createFilterStore, type FilterStore } from "./filters";
import { ListPageController, type ListPageOptions, type UrlMapping } from "./list-page-controller";
import type { ColumnDefinition, ListFilter } from "./types";

const COLUMNS: ColumnDefinition[] = [
  {
    key: "number",
    labelKey: "label.number",
    defaultVisible: true,
    sortable: true,
    sortField: "worksheetId",
  },
  { key: "customer", labelKey: "label.customer", defaultVisible: true, sortable: true },
  { key: "status", labelKey: "label.status", defaultVisible: true, sortable: false },
  { key: "dueAt", labelKey: "label.dueAt", defaultVisible: false, sortable: true },
];

const listOf =
  (field: string): UrlMapping["parse"] =>
  (value) => ({
    field,
    operator: "IS",
    value: value.split(","),
  });

const MAPPINGS: UrlMapping[] = [
  { param: "status", field: "status", parse: listOf("status"), groupByField: "status" },
  { param: "customer", field: "customer", parse: listOf("customer") },
];

const SAVED_FILTERS: ListFilter[] = [{ field: "customer", operator: "IS", value: ["c-1"] }];

let filterStore: FilterStore;
let cleanups: (() => void)[];

function goTo(address: string): void {
  window.history.replaceState(null, "", `/${address}`);
}

function savedOptions(options: unknown): void {
  localStorage.setItem(DISPLAY_PREFERENCES_KEY, JSON.stringify({ worksheets: options }));
}

function savedFilters(): unknown {
  return JSON.parse(localStorage.getItem("worksheetListFilters") ?? "null");
}

function controller(options: Partial<ListPageOptions> = {}): ListPageController {
  return new ListPageController({
    pageKey: "worksheets",
    defaultColumns: COLUMNS,
    supportsArchived: true,
    supportsGrouping: true,
    filterStore,
    savedFiltersKey: "worksheetListFilters",
    urlMappings: MAPPINGS,
    displayOptions: createDisplayOptionsStore(),
    ...options,
  });
}

function mounted(page: ListPageController): ListPageController {
  cleanups.push(page.initialise());
  return page;
}

beforeEach(() => {
  localStorage.clear();
  filterStore = createFilterStore();
  cleanups = [];
  goTo("#/worksheets");
});

afterEach(() => {
  for (const cleanup of cleanups) cleanup();
  for (const { id } of get(notifications)) removeToast(id);
});

describe("start-up", () => {
  it("applies the saved options: sort, column order, visible columns, archived, grouping", () => {
    savedOptions({
      sortConfig: { field: "worksheetId", order: "desc" },
      // Saved before the column "dueAt" existed.
      columnOrder: [{ key: "status" }, { key: "number" }, { key: "customer" }].map((column) => ({
        ...COLUMNS.find(({ key }) => key === column.key),
      })),
      visibleColumns: ["status"],
      showArchived: true,
      groupBy: "status",
      collapsedGroups: ["DONE"],
    });

    const page = controller();

    expect(get(page.sortConfig)).toEqual({ field: "worksheetId", order: "desc" });
    expect(get(page.availableColumns).map(({ key }) => key)).toEqual([
      "status",
      "number",
      "customer",
      "dueAt",
    ]);
    expect([...get(page.visibleColumns)]).toEqual(["status"]);
    expect(get(page.showArchived)).toBe(true);
    expect(get(filterStore)).toEqual([{ field: "archived", operator: "IS", value: true }]);
    expect(get(page.groupBy)).toBe("status");
    expect([...get(page.collapsedGroups)]).toEqual(["DONE"]);
  });

  it("uses the defaults without saved options, and ignores a damaged entry", () => {
    localStorage.setItem(DISPLAY_PREFERENCES_KEY, "{not json");
    const page = controller();
    expect(get(page.sortConfig)).toBeNull();
    expect([...get(page.visibleColumns)]).toEqual(["number", "customer", "status"]);
    expect(get(page.groupBy)).toBe("none");
    expect(get(page.sortableColumns).map(({ key, originalKey }) => [key, originalKey])).toEqual([
      ["worksheetId", "number"],
      ["customer", "customer"],
      ["dueAt", "dueAt"],
    ]);
  });

  it("puts the saved filters into the store and saves every later change", () => {
    localStorage.setItem("worksheetListFilters", JSON.stringify(SAVED_FILTERS));
    const page = controller();
    expect(get(filterStore)).toEqual(SAVED_FILTERS);

    filterStore.set([{ field: "status", operator: "IS", value: ["Open"] }]);
    expect(savedFilters()).toEqual([{ field: "status", operator: "IS", value: ["Open"] }]);
    page.destroy();
  });
});

describe("address bar", () => {
  it("filters from the address bar do not overwrite the saved ones until changed, and leave with the page", () => {
    localStorage.setItem("worksheetListFilters", JSON.stringify(SAVED_FILTERS));
    goTo("#/worksheets?status=Open,Waiting");
    const page = controller();
    const cleanup = page.initialise();

    expect(get(filterStore)).toEqual([
      { field: "status", operator: "IS", value: ["Open", "Waiting"] },
    ]);
    expect(savedFilters()).toEqual(SAVED_FILTERS);

    filterStore.update((filters) => [
      ...filters,
      { field: "customer", operator: "IS", value: ["c-9"] },
    ]);
    expect(savedFilters()).toEqual([
      { field: "status", operator: "IS", value: ["Open", "Waiting"] },
      { field: "customer", operator: "IS", value: ["c-9"] },
    ]);
    expect(window.location.hash).toBe("#/worksheets?status=Open%2CWaiting&customer=c-9");

    cleanup();
    expect(window.location.hash).toBe("#/worksheets");
  });

  it("the address bar wins over saved options, which are then not applied", () => {
    savedOptions({ sortConfig: { field: "worksheetId", order: "desc" }, groupBy: "status" });
    goTo(`#/worksheets?visibleColumns=${encodeURIComponent('["dueAt","number"]')}`);
    const page = mounted(controller());

    expect(get(page.sortConfig)).toBeNull();
    expect(get(page.groupBy)).toBe("none");
    expect([...get(page.visibleColumns)]).toEqual(["dueAt", "number"]);
  });

  it.each([
    ["sort with order", "sort=customer&order=asc", { field: "customer", order: "asc" }],
    ["sort without order", "sort=customer", null],
    ["an unknown order", "sort=customer&order=up", null],
  ])("%s", (_, query, expected) => {
    goTo(`#/worksheets?${query}`);
    const page = mounted(controller());
    expect(get(page.sortConfig)).toEqual(expected);
  });

  it("ignores visible columns that do not parse", () => {
    goTo("#/worksheets?visibleColumns=%5Bbroken&groupBy=status");
    const page = mounted(controller());
    expect([...get(page.visibleColumns)]).toEqual(["number", "customer", "status"]);
    expect(get(page.groupBy)).toBe("status");
  });

  it("a filters object becomes one IS filter per entry with a value", () => {
    const filters = { status: "Open", customer: ["c-1", "c-2"], technician: null };
    goTo(`#/worksheets?filters=${encodeURIComponent(JSON.stringify(filters))}`);
    mounted(controller());
    expect(get(filterStore)).toEqual([
      { field: "status", operator: "IS", value: ["Open"] },
      { field: "customer", operator: "IS", value: ["c-1", "c-2"] },
    ]);
    expect(savedFilters()).toBeNull();
  });

  it("a mapped parameter names the group to open first when it is the page's group-by", () => {
    savedOptions({ groupBy: "status" });
    goTo("#/worksheets?status=Waiting");
    const page = mounted(controller());
    expect(get(page.initialOpenGroupKey)).toBe("Waiting");
  });

  it("archived=true shows archived records", () => {
    goTo("#/worksheets?archived=true");
    const page = mounted(controller());
    expect(get(page.showArchived)).toBe(true);
    expect(get(filterStore)).toEqual([{ field: "archived", operator: "IS", value: true }]);
  });

  it("without parameters the saved filters are read back", () => {
    localStorage.setItem("worksheetListFilters", JSON.stringify(SAVED_FILTERS));
    filterStore.set([{ field: "status", operator: "IS", value: ["Stale"] }]);
    mounted(controller({ displayOptions: createDisplayOptionsStore() }));
    expect(get(filterStore)).toEqual(SAVED_FILTERS);
  });

  it("mirrors filter changes into the address bar without adding history entries", () => {
    mounted(controller());
    const entries = window.history.length;

    filterStore.set([{ field: "status", operator: "IS", value: ["Open"] }]);
    expect(window.location.hash).toBe("#/worksheets?status=Open");
    filterStore.set([{ field: "status", operator: "IS", value: [] }]);
    expect(window.location.hash).toBe("#/worksheets");
    expect(window.history.length).toBe(entries);
  });

  it("follows a change of the address made by the application", () => {
    mounted(controller());
    window.history.pushState(null, "", "/#/worksheets?customer=c-7");
    window.dispatchEvent(new Event(URL_CHANGE_EVENT));
    expect(get(filterStore)).toEqual([{ field: "customer", operator: "IS", value: ["c-7"] }]);
  });

  it("does not follow an address of another page, nor clean it", () => {
    const page = controller();
    const cleanup = page.initialise();
    window.history.pushState(null, "", "/#/customers?customer=c-7");
    window.dispatchEvent(new PopStateEvent("popstate"));
    cleanup();
    expect(get(filterStore)).toEqual([]);
    expect(window.location.hash).toBe("#/customers?customer=c-7");
  });
});

describe("operations", () => {
  it.each<[string, string, "asc" | "desc" | null, unknown]>([
    ["field and order", "customer", "asc", { field: "customer", order: "asc" }],
    ["empty field", "", "asc", null],
    ["no order", "customer", null, null],
  ])("sort: %s", (_, field, order, expected) => {
    const page = controller();
    page.setSort("worksheetId", "desc");
    page.setSort(field, order);
    expect(get(page.sortConfig)).toEqual(expected);
  });

  it("reorders and toggles columns; a group-by change clears collapsed groups", () => {
    const page = controller();
    page.moveColumn(0, 2);
    page.toggleColumn("dueAt");
    page.toggleColumn("number");
    page.toggleGroup("DONE");
    expect(get(page.availableColumns).map(({ key }) => key)).toEqual([
      "customer",
      "status",
      "number",
      "dueAt",
    ]);
    expect([...get(page.visibleColumns)].sort()).toEqual(["customer", "dueAt", "status"]);
    expect([...get(page.collapsedGroups)]).toEqual(["DONE"]);
    page.setGroupBy("statusGroup");
    expect(get(page.collapsedGroups).size).toBe(0);
  });

  it("the archived switch adds and removes the archived filter", () => {
    const page = controller();
    filterStore.set([{ field: "status", operator: "IS", value: ["Open"] }]);
    page.setShowArchived(true);
    expect(get(filterStore)).toContainEqual({ field: "archived", operator: "IS", value: true });
    page.setShowArchived(false);
    expect(get(filterStore)).toEqual([{ field: "status", operator: "IS", value: ["Open"] }]);
  });

  it("saves the options under the page key and says so", () => {
    const display = createDisplayOptionsStore();
    const page = controller({ displayOptions: display });
    page.setSort("customer", "asc");
    page.toggleColumn("dueAt");
    page.setGroupBy("status");
    page.toggleGroup("DONE");
    page.save();

    const stored = JSON.parse(localStorage.getItem(DISPLAY_PREFERENCES_KEY) ?? "{}");
    expect(stored.worksheets).toMatchObject({
      sortConfig: { field: "customer", order: "asc" },
      visibleColumns: ["number", "customer", "status", "dueAt"],
      showArchived: false,
      groupBy: "status",
      collapsedGroups: ["DONE"],
    });
    expect(stored.worksheets.columnOrder.map(({ key }: ColumnDefinition) => key)).toEqual(
      COLUMNS.map(({ key }) => key),
    );
    expect(get(notifications)[0]).toMatchObject({ type: "success" });
  });

  it("saves the visible card properties under their own key, without order", () => {
    const page = controller({ pageKey: "worksheets-board", mode: "properties" });
    page.save();
    const stored = JSON.parse(localStorage.getItem(DISPLAY_PREFERENCES_KEY) ?? "{}");
    expect(stored["worksheets-board"]).toHaveProperty("visibleProperties");
    expect(stored["worksheets-board"]).not.toHaveProperty("columnOrder");
    expect(stored["worksheets-board"]).not.toHaveProperty("visibleColumns");
  });

  it("reset forgets the saved options, shows the defaults and removes the archived filter", () => {
    savedOptions({
      sortConfig: { field: "customer", order: "asc" },
      showArchived: true,
      groupBy: "status",
    });
    const page = controller();
    expect(get(filterStore)).toContainEqual({ field: "archived", operator: "IS", value: true });

    page.reset();

    expect(get(filterStore)).toEqual([]);
    expect(get(page.showArchived)).toBe(false);
    expect(get(page.sortConfig)).toBeNull();
    expect(get(page.groupBy)).toBe("none");
    expect(JSON.parse(localStorage.getItem(DISPLAY_PREFERENCES_KEY) ?? "{}")).not.toHaveProperty(
      "worksheets",
    );
  });

  it("keeps the page's current display state, filters as an object", () => {
    const display = createDisplayOptionsStore();
    const page = controller({ displayOptions: display });
    page.setSort("customer", "desc");
    filterStore.set([
      { field: "status", operator: "IS", value: ["Open"] },
      { field: "technician", operator: "IS", value: null as never },
    ]);
    expect(get(display.current).worksheets).toMatchObject({
      sortConfig: { field: "customer", order: "desc" },
      filters: { status: ["Open"] },
      groupBy: "none",
    });
  });
});
