/**
 * Saving the page shown as a view, through the button and its dialog. The
 * Remote service is a stand-in here (the transport is replaced); the side-bar
 * menu is driven against the real service in e2e/saved-views.test.mjs.
 */
import { flushSync, mount, unmount } from "svelte";
import { get } from "svelte/store";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { initSDK } from "../../core/api/client";
import { fakeService, json } from "../../core/api/testing/fake-service";
import { setLanguage } from "../../core/i18n/i18n";
import { displayOptions } from "../display-options";
import { viewsStore } from "../saved-views/saved-views-store";
import SaveViewButton from "./SaveViewButton.svelte";

const service = fakeService((request) =>
  json({ id: 9, uuid: "v-9", order: 0, ...(request.body as object) }, 201),
);

beforeAll(async () => {
  await setLanguage("en");
  await initSDK({ fetch: service.fetch, signOut: async () => {} });
});

let target: HTMLElement;
let button: ReturnType<typeof mount> | undefined;
afterEach(() => {
  if (button) unmount(button);
  target.remove();
  window.history.replaceState(null, "", "/");
});

function dialog(): HTMLElement {
  const element = document.querySelector<HTMLElement>('[data-testid="dialog"]');
  if (!element) throw new Error("the dialog is not open");
  return element;
}

function press(element: Element | null | undefined): void {
  (element as HTMLElement).click();
  flushSync();
}

const saveButton = () =>
  [...document.querySelectorAll("button")].find(
    (element) => element.textContent?.trim() === "Save",
  );

describe("save view button", () => {
  it("captures the page shown, checks the name in place and creates the view", async () => {
    window.history.replaceState(null, "", "/#/worksheets?status=Open");
    displayOptions.syncCurrent("worksheets", {
      sortConfig: { field: "dueAt", order: "desc" },
      visibleColumns: [],
      columnOrder: [],
      showArchived: false,
      groupBy: "none",
      collapsedGroups: [],
      filters: { status: ["Open"] },
    });
    target = document.body.appendChild(document.createElement("div"));
    button = mount(SaveViewButton, { target });
    flushSync();

    press(target.querySelector('[data-testid="save-view-button"]'));
    await vi.waitFor(() => dialog());
    expect(dialog().textContent).toContain("Save this view");
    expect(dialog().querySelector('[data-testid="view-route"]')?.textContent).toMatch(
      /\/worksheets\s*Parameters: 4/,
    );

    press(saveButton());
    await vi.waitFor(() =>
      expect(dialog().querySelector('[data-testid="view-name-error"]')?.textContent?.trim()).toBe(
        "Name is required.",
      ),
    );
    expect(service.requests).toHaveLength(0);

    const name = dialog().querySelector<HTMLInputElement>('input[name="view-name"]')!;
    name.value = "Open, by due date";
    name.dispatchEvent(new Event("input", { bubbles: true }));
    flushSync();
    press(saveButton());

    await vi.waitFor(() => expect(service.paths()).toEqual(["POST /views"]));
    expect(service.requests[0]?.body).toEqual({
      name: "Open, by due date",
      route: "/worksheets",
      params: { sort: "dueAt", order: "desc", filters: { status: ["Open"] }, status: "Open" },
      pinned: false,
      isShared: false,
    });
    await vi.waitFor(() => expect(document.querySelector('[data-testid="dialog"]')).toBeNull());
    expect(get(viewsStore).views.map(({ uuid }) => uuid)).toContain("v-9");
  });
});
