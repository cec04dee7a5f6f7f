/** The display-options popover and the filter bar on screen, driving the real list machinery. */
import { createRawSnippet, flushSync, mount, unmount, type Component } from "svelte";
import { get } from "svelte/store";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setLanguage } from "../../core/i18n/i18n";
import { notifications, removeToast } from "../../core/notifications/notifications";
import { createDisplayOptionsStore } from "../display-options";
import { createFilterChips } from "../filter-chips";
import { createFilterStore } from "../filters";
import { ListPageController } from "../list-page-controller";
import type { ColumnDefinition } from "../types";
import DisplayOptionsPopover from "./DisplayOptionsPopover.svelte";
import FilterBar from "./FilterBar.svelte";

const COLUMNS: ColumnDefinition[] = [
  { key: "number", labelKey: "", label: "Number", defaultVisible: true, sortable: true },
  { key: "customer", labelKey: "", label: "Customer", defaultVisible: true, sortable: true },
  { key: "dueAt", labelKey: "", label: "Due at", defaultVisible: false, sortable: false },
];

beforeAll(() => setLanguage("en"));

let target: HTMLElement;
let shown: ReturnType<typeof mount> | undefined;
afterEach(() => {
  if (shown) unmount(shown);
  target.remove();
  for (const { id } of get(notifications)) removeToast(id);
});

function render<Props extends Record<string, unknown>>(
  component: Component<Props>,
  props: Props,
): void {
  target = document.body.appendChild(document.createElement("div"));
  shown = mount(component, { target, props });
  flushSync();
}

function press(element: Element | null | undefined): void {
  if (!element) throw new Error("nothing to press");
  (element as HTMLElement).click();
  flushSync();
}

const byTestId = (id: string) => document.querySelector<HTMLElement>(`[data-testid="${id}"]`);
const switchOf = (label: string) =>
  document.getElementById(
    [...document.querySelectorAll("label")].find((element) => element.textContent === label)
      ?.htmlFor ?? "",
  );
const buttonNamed = (text: string) =>
  [...document.querySelectorAll("button")].find((element) => element.textContent?.trim() === text);

function page(options: { supportsArchived?: boolean } = {}) {
  const filterStore = createFilterStore();
  const display = createDisplayOptionsStore("test-display-options");
  const controller = new ListPageController({
    pageKey: "worksheets",
    defaultColumns: COLUMNS,
    filterStore,
    displayOptions: display,
    ...options,
  });
  return { controller, filterStore, display };
}

describe("display options popover", () => {
  it("sorts, shows columns and archives at once, keeps them on Apply and resets", async () => {
    const { controller, filterStore, display } = page({ supportsArchived: true });
    render(DisplayOptionsPopover, { controller });

    press(byTestId("display-options-button"));
    await vi.waitFor(() => expect(byTestId("display-options")).not.toBeNull());
    const order = byTestId("sort-order") as HTMLButtonElement;
    expect(order.disabled).toBe(true);
    expect(order.title).toBe("Choose a sort field first");
    expect(byTestId("display-options")?.textContent).toContain("Visible properties");
    expect(document.querySelectorAll("[data-grip]")).toHaveLength(3);

    controller.setSort("number", "asc");
    flushSync();
    expect(order.title).toBe("Ascending order");
    press(order);
    expect(get(controller.sortConfig)).toEqual({ field: "number", order: "desc" });
    expect(order.title).toBe("Descending order");

    press(switchOf("Due at"));
    expect(get(controller.visibleColumns).has("dueAt")).toBe(true);
    press(switchOf("Show Archived"));
    expect(get(filterStore)).toEqual([{ field: "archived", operator: "IS", value: true }]);

    press(buttonNamed("Apply"));
    expect(display.load("worksheets")).toMatchObject({
      sortConfig: { field: "number", order: "desc" },
      visibleColumns: ["number", "customer", "dueAt"],
      showArchived: true,
    });
    expect(get(notifications)[0]?.message).toBe("Saved successfully!");
    await vi.waitFor(() => expect(byTestId("display-options")).toBeNull());

    press(byTestId("display-options-button"));
    await vi.waitFor(() => expect(byTestId("display-options")).not.toBeNull());
    press(buttonNamed("Reset"));
    expect(display.load("worksheets")).toBeUndefined();
    expect(get(controller.sortConfig)).toBeNull();
    expect(get(filterStore)).toEqual([]);
    controller.destroy();
  });

  it("without archives or reordering: no archived switch, no grips, the properties heading", async () => {
    const { controller } = page();
    render(DisplayOptionsPopover, { controller, mode: "properties" as const, reorderable: false });
    press(byTestId("display-options-button"));
    await vi.waitFor(() => expect(byTestId("display-options")).not.toBeNull());
    expect(byTestId("display-options")?.textContent).toContain("Displayed properties");
    expect(document.querySelectorAll("[data-grip]")).toHaveLength(0);
    expect(switchOf("Show Archived")).toBeNull();
    controller.destroy();
  });
});

describe("filter bar", () => {
  it("shows a chip per filter, removes the one asked, and counts them on the filter button", async () => {
    const filterStore = createFilterStore([
      { field: "status", operator: "IS", value: ["Open", "Waiting"] },
      { field: "statusGroup", operator: "IS", value: ["TODO"] },
      { field: "archived", operator: "IS", value: true },
    ]);
    const chips = createFilterChips({ filterStore, hideArchived: true });
    const filterContent = createRawSnippet(() => ({
      render: () => `<p data-testid="page-filters">Technician</p>`,
    }));
    render(FilterBar, { chips, filterContent });

    const chipTexts = () =>
      [...document.querySelectorAll('[data-testid="filter-chip"]')].map((chip) =>
        chip.textContent?.replace(/\s+/g, " ").trim(),
      );
    expect(chipTexts()).toEqual(["Status equals Open, Waiting", "Status group equals To do"]);
    expect(byTestId("filter-count")?.textContent?.trim()).toBe("2");

    press(document.querySelector('[aria-label="Remove filter: Status equals Open, Waiting"]'));
    expect(get(filterStore).map(({ field }) => field)).toEqual(["statusGroup", "archived"]);
    expect(chipTexts()).toEqual(["Status group equals To do"]);
    expect(byTestId("filter-count")?.textContent?.trim()).toBe("1");

    press(byTestId("filter-button"));
    await vi.waitFor(() => expect(byTestId("page-filters")).not.toBeNull());
  });
});
