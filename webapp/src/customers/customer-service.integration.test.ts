/**
 * The customer calls and the drawer's saving against the real Remote service
 * (its binary on a throw-away SQLite file with the demo workspace): the filters
 * and sorts the list sends must mean what the list promises.
 */
import { existsSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { freePort } from "../../e2e/harness/ports.mjs";
import {
  DEMO_PASSWORD,
  SERVER_BINARY,
  startService,
  type RunningService,
} from "../../e2e/harness/service.mjs";
import { getSDK, initSDK } from "../core/api/client";
import { BASE_URL } from "../core/api/testing/fake-service";
import { CustomerObj } from "../records/objects/customer-obj";
import { allCustomers, customerAddresses, listCustomers } from "./customer-service";
import { draftOf, rereadAddresses, saveDraft } from "./drawer/customer-drawer";

describe.skipIf(!existsSync(SERVER_BINARY) && !process.env.CI)(
  "customer calls against the real service",
  () => {
    let service: RunningService;

    beforeAll(async () => {
      service = await startService({ port: await freePort(), allowedOrigin: "http://localhost" });
      // The client is built for the test address; its requests go to the real service.
      await initSDK({
        fetch: (input, init) => fetch(String(input).replace(BASE_URL, service.url), init),
        signOut: async () => {},
      });
      await (await getSDK()).auth.login({ username: "demo", password: DEMO_PASSWORD });
    }, 30_000);

    afterAll(async () => {
      await service?.stop();
    });

    it("pages the demo customers by thirty", async () => {
      const first = await listCustomers({ page: 1 });
      expect(first).toMatchObject({ total: 300, page: 1, limit: 30, totalPages: 10 });
      expect(first.items).toHaveLength(30);
      const last = await listCustomers({ page: 10 });
      expect(last.items).toHaveLength(30);
      expect(last.items[0]?.uuid).not.toBe(first.items[0]?.uuid);
    });

    it("sorts by the sortable columns", async () => {
      const { items } = await listCustomers({ page: 1, sort: { field: "fullname", order: "asc" } });
      const names = items.map((customer) => customer.fullname);
      expect(names).toEqual([...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)));
      const byMobile = await listCustomers({ page: 1, sort: { field: "mobile", order: "desc" } });
      const mobiles = byMobile.items.map((customer) => customer.mobile);
      expect(mobiles).toEqual([...mobiles].sort().reverse());
    });

    it("finds customers by the end of their mobile and by type", async () => {
      const found = await listCustomers({
        page: 1,
        filters: [{ field: "mobile", operator: "ENDS_WITH", value: "0042" }],
      });
      expect(found.items.map((customer) => customer.mobile)).toEqual(
        found.items.map(() => expect.stringMatching(/0042$/)),
      );
      expect(found.total).toBe(1);

      const business = await listCustomers({
        page: 1,
        filters: [{ field: "type", operator: "IS", value: ["BUSINESS"] }],
      });
      expect(business.total).toBe(75);
    });

    it("counts a customer without a type among the individuals, and reads its addresses", async () => {
      const customer = new CustomerObj();
      customer.fullname = "Sans Type";
      customer.mobile = "4185550999";
      customer.address.name = "Garage Sans Type";
      const created = await customer.create();

      const individuals = await listCustomers({
        page: 1,
        filters: [
          { field: "type", operator: "IS", value: ["INDIVIDUAL"] },
          { field: "mobile", operator: "ENDS_WITH", value: "0999" },
        ],
      });
      expect(individuals.items.map((item) => item.uuid)).toEqual([created.uuid]);

      const addresses = await customerAddresses(created.uuid);
      expect(addresses.map((address) => address.name)).toEqual(["Garage Sans Type"]);
      expect((await allCustomers()).map((item) => item.uuid)).toContain(created.uuid);
    });

    it("saves the drawer's copy: a create gives the uuid, an update hands the customer back", async () => {
      const created = await saveDraft(
        Object.assign(draftOf(null), { fullname: "Copie Tiroir", mobile: "4185550998" }),
      );
      if (created.kind !== "created") throw new Error("expected a creation");

      const original = await CustomerObj.read(created.uuid);
      const draft = draftOf(original);
      draft.address.name = "Garage Tiroir";
      expect(original.address.name).toBeNull();

      const updated = await saveDraft(draft);
      if (updated.kind !== "updated") throw new Error("expected an update");
      expect(updated.customer.uuid).toBe(created.uuid);
      expect(updated.address.name).toBe("Garage Tiroir");

      const reopened = draftOf(original);
      await rereadAddresses(reopened);
      expect(reopened.address.name).toBe("Garage Tiroir");
    });
  },
);
